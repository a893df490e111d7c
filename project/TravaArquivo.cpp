#include "project/TravaArquivo.h"

#include "common/GravacaoAtomica.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace sulvo {
namespace {

constexpr std::uint64_t kTamanhoMaximo = 4096;

std::string Maquina() {
    char maquina[256] = {};
    ::gethostname(maquina, sizeof maquina - 1);
    return maquina;
}

// When this process started, seconds since 1970: the boot time plus the start ticks of its identity.
std::int64_t InicioDoProcesso(const std::string& identidade) {
    const auto barra = identidade.rfind('/');
    if (barra == std::string::npos)
        return 0;
    std::int64_t boot = 0;
    if (std::FILE* f = std::fopen("/proc/stat", "r")) {
        char linha[256];
        while (std::fgets(linha, sizeof linha, f))
            if (std::strncmp(linha, "btime ", 6) == 0) {
                boot = std::strtoll(linha + 6, nullptr, 10);
                break;
            }
        std::fclose(f);
    }
    const long ticks = ::sysconf(_SC_CLK_TCK);
    if (boot <= 0 || ticks <= 0)
        return 0;
    return boot + std::strtoll(identidade.c_str() + barra + 1, nullptr, 10) / ticks;
}

// One line: "Sulvo,<user>,<host>,<pid>,<process identity>,<start time>". A copy that knows only the first five
// fields reads them and ignores the sixth.
std::string Linha() {
    const char* usuario = std::getenv("USER");
    const long pid = ::getpid();
    const std::string identidade = IdentidadeProcesso(pid);
    return std::string("Sulvo,") + (usuario ? usuario : "") + "," + Maquina() + "," + std::to_string(pid) + "," +
           identidade + "," + std::to_string(InicioDoProcesso(identidade)) + "\n";
}

std::vector<std::string> Campos(const std::string& texto) {
    std::vector<std::string> campos;
    const std::string linha = texto.substr(0, texto.find('\n'));
    std::size_t inicio = 0;
    for (;;) {
        const std::size_t fim = linha.find(',', inicio);
        campos.push_back(linha.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio));
        if (fim == std::string::npos)
            return campos;
        inicio = fim + 1;
    }
}

bool Inteiro(const std::string& texto, long long& valor) {
    if (texto.empty() || texto.size() > 18 || texto.find_first_not_of("0123456789") != std::string::npos)
        return false;
    valor = std::strtoll(texto.c_str(), nullptr, 10);
    return true;
}

TDonoTrava Interpretar(const std::string& trava) {
    TDonoTrava dono;
    int erro = 0;
    const std::optional<std::string> texto = LerArquivoRegular(trava, kTamanhoMaximo, &erro);
    if (!texto) {
        if (erro == ENOENT)
            return dono;
        dono.estado = TDonoTrava::Estado::Ilegivel;
        dono.problema = MotivoErro(erro);
        return dono;
    }
    dono.estado = TDonoTrava::Estado::Ilegivel;
    if (texto->find_first_not_of(" \t\r\n") == std::string::npos) {
        dono.problema = "vazia";
        return dono;
    }
    const std::vector<std::string> c = Campos(*texto);
    long long pid = 0;
    if (c.size() < 4 || c[0] != "Sulvo" || c[2].empty() || !Inteiro(c[3], pid) || pid <= 0 || pid > INT32_MAX) {
        dono.problema = "conteúdo que não é de uma trava do Sulvo";
        return dono;
    }
    dono.usuario = c[1];
    dono.maquina = c[2];
    dono.pid = static_cast<long>(pid);
    if (c.size() > 4)
        dono.identidade = c[4];
    long long inicio = 0;
    if (c.size() > 5 && Inteiro(c[5], inicio))
        dono.inicio = inicio;
    if (dono.inicio == 0)
        dono.inicio = InicioDoProcesso(dono.identidade);
    // A lock of another machine (a shared folder) is taken as held: its process cannot be checked from here.
    bool viva = true;
    if (dono.maquina == Maquina())
        viva = ProcessoEmExecucao(dono.pid) &&
               (dono.identidade.empty() || IdentidadeProcesso(dono.pid) == dono.identidade);
    dono.estado = viva ? TDonoTrava::Estado::Ativa : TDonoTrava::Estado::Abandonada;
    return dono;
}

} // namespace

std::string TDonoTrava::Descricao() const {
    if (estado == Estado::Livre)
        return "sem trava";
    if (estado == Estado::Ilegivel)
        return "trava ilegível (" + problema + "), de dono desconhecido";
    std::string texto = (usuario.empty() ? std::string("usuário não identificado") : usuario) + " na máquina " +
                        maquina + ", processo " + std::to_string(pid);
    if (inicio > 0) {
        std::time_t t = static_cast<std::time_t>(inicio);
        std::tm local{};
        ::localtime_r(&t, &local);
        char quando[64];
        std::strftime(quando, sizeof quando, " iniciado em %d/%m/%Y às %H:%M", &local);
        texto += quando;
    }
    if (estado == Estado::Abandonada)
        texto += ", que não está mais em execução";
    return texto;
}

std::string TTravaArquivo::NomeTrava(const std::string& projeto) {
    const std::filesystem::path p(projeto);
    return (p.parent_path() / (".~lock." + p.filename().string() + "#")).string();
}

TDonoTrava TTravaArquivo::Ler(const std::string& projeto) {
    return Interpretar(NomeTrava(projeto));
}

std::optional<std::string> TTravaArquivo::Dono(const std::string& projeto) {
    const TDonoTrava dono = Ler(projeto);
    if (dono.estado != TDonoTrava::Estado::Ativa)
        return std::nullopt;
    return dono.Descricao();
}

bool TTravaArquivo::Travar(const std::string& projeto, bool tomar) {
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
        // Whoever holds the project is the user's to judge: a lock is replaced only on his word.
        if (errno != EEXIST || !tomar)
            return false;
        ::unlink(trava.c_str());
    }
    return false;
}

void TTravaArquivo::Liberar() {
    if (trava_.empty())
        return;
    if (LerArquivoRegular(trava_, kTamanhoMaximo).value_or("") == conteudo_)
        ::unlink(trava_.c_str());
    trava_.clear();
    conteudo_.clear();
}

} // namespace sulvo
