#include "project/TravaArquivo.h"

#include "common/GravacaoAtomica.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace sulvo {
namespace {

// One line: "Sulvo,<user>,<host>,<pid>,<process identity>".
std::string Linha() {
    const char* usuario = std::getenv("USER");
    char maquina[256] = {};
    ::gethostname(maquina, sizeof maquina - 1);
    const long pid = ::getpid();
    return std::string("Sulvo,") + (usuario ? usuario : "") + "," + maquina + "," + std::to_string(pid) + "," +
           IdentidadeProcesso(pid) + "\n";
}

struct Campos {
    std::string usuario, maquina, identidade;
    long pid = 0;
};

std::optional<Campos> LerTrava(const std::string& trava) {
    auto texto = LerArquivoRegular(trava, 4096);
    if (!texto)
        return std::nullopt;
    Campos c;
    std::string* destino[] = {nullptr, &c.usuario, &c.maquina, nullptr, &c.identidade};
    std::size_t inicio = 0;
    for (int i = 0; i < 5; ++i) {
        std::size_t fim = texto->find_first_of(",\n", inicio);
        const std::string campo = texto->substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio);
        if (i == 3)
            c.pid = std::strtol(campo.c_str(), nullptr, 10);
        else if (destino[i])
            *destino[i] = campo;
        if (fim == std::string::npos)
            break;
        inicio = fim + 1;
    }
    return c;
}

// A lock held by a running process of this machine; a lock of another machine (a shared folder) is taken as
// held, since its process cannot be checked from here.
bool Viva(const Campos& c) {
    char maquina[256] = {};
    ::gethostname(maquina, sizeof maquina - 1);
    if (c.maquina != maquina)
        return true;
    if (!ProcessoEmExecucao(c.pid))
        return false;
    return c.identidade.empty() || IdentidadeProcesso(c.pid) == c.identidade;
}

} // namespace

std::string TTravaArquivo::NomeTrava(const std::string& projeto) {
    const std::filesystem::path p(projeto);
    return (p.parent_path() / (".~lock." + p.filename().string() + "#")).string();
}

std::optional<std::string> TTravaArquivo::Dono(const std::string& projeto) {
    auto campos = LerTrava(NomeTrava(projeto));
    if (!campos || !Viva(*campos))
        return std::nullopt;
    return (campos->usuario.empty() ? std::string("outro usuário") : campos->usuario) + " na máquina " +
           campos->maquina + ", processo " + std::to_string(campos->pid);
}

bool TTravaArquivo::Travar(const std::string& projeto) {
    const std::string trava = NomeTrava(projeto);
    if (trava == trava_)
        return true;
    Liberar();
    const std::string linha = Linha();
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        const int fd = ::open(trava.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            const int erro = EscreverTudo(fd, linha);
            ::close(fd);
            if (erro != 0) {
                ::unlink(trava.c_str());
                return false;
            }
            trava_ = trava;
            conteudo_ = linha;
            return true;
        }
        if (errno != EEXIST)
            return false;
        // A lock left by a process that no longer runs is taken over, once.
        auto campos = LerTrava(trava);
        if (campos && Viva(*campos))
            return false;
        ::unlink(trava.c_str());
    }
    return false;
}

void TTravaArquivo::Liberar() {
    if (trava_.empty())
        return;
    if (LerArquivoRegular(trava_, 4096).value_or("") == conteudo_)
        ::unlink(trava_.c_str());
    trava_.clear();
    conteudo_.clear();
}

} // namespace sulvo
