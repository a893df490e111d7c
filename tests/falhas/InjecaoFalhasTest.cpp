// Every system call of every writer, failed and killed in turn: the project, a roughness table, the settings and
// the two reports are saved over an old file by a separate program with a preloaded library that counts the
// calls each save makes in the file's folder, then fails one of them (full disk, I/O error) or kills the program
// just before it. After each run the old file must be whole (or the new one whole, once the rename was done), no
// temporary file may remain once the next save has run, the permissions must be the old file's, and the program
// must have said what happened: success only when the new file is in place, failure with its cause.
#include "common/GravacaoAtomica.h"
#include "tests/support/PastaTemporaria.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Ler(const fs::path& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

struct Execucao {
    int status = -1; // the exit status, or 128 + the signal that ended it
    std::string saida;
    std::vector<std::string> passos; // the kind of each step taken, " falhou" after the failed one
};

// Runs the writer on `arquivo` with `modo` ("" for no fault; nullptr for no preloaded library at all).
Execucao Rodar(const std::string& escritor, const fs::path& arquivo, const std::string& texto, const char* modo) {
    const fs::path registro = arquivo.parent_path().parent_path() / "registro";
    const fs::path saida = arquivo.parent_path().parent_path() / "saida";
    fs::remove(registro);
    pid_t filho = fork();
    if (filho == 0) {
        if (modo) {
            setenv("LD_PRELOAD", SULVO_INJECAO, 1);
            setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
            setenv("FALHA_PASTA", arquivo.parent_path().c_str(), 1);
            setenv("FALHA_REGISTRO", registro.c_str(), 1);
            if (*modo)
                setenv("FALHA_MODO", modo, 1);
        }
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        if (!freopen(saida.c_str(), "w", stdout) || !freopen("/dev/null", "w", stderr))
            _exit(3);
        execl(SULVO_GRAVADOR, SULVO_GRAVADOR, escritor.c_str(), arquivo.c_str(), texto.c_str(), nullptr);
        _exit(4);
    }
    Execucao e;
    int status = 0;
    waitpid(filho, &status, 0);
    e.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    e.saida = Ler(saida);
    std::istringstream linhas(Ler(registro));
    for (std::string linha; std::getline(linhas, linha);)
        e.passos.push_back(linha);
    return e;
}

std::vector<std::string> Conteudo(const fs::path& pasta) {
    std::vector<std::string> nomes;
    for (const auto& entrada : fs::directory_iterator(pasta))
        nomes.push_back(entrada.path().filename().string());
    return nomes;
}

class InjecaoFalhas : public ::testing::TestWithParam<const char*> {
protected:
    std::string Escritor() const { return GetParam(); }
    // The new content as a save without faults writes it; a PDF carries its time of writing, so for it only
    // the form of a whole PDF is checked.
    bool Novo(const std::string& bytes) const {
        if (Escritor() == "pdf")
            return bytes != antigo_ && bytes.rfind("%PDF-", 0) == 0 &&
                   bytes.find("%%EOF", bytes.size() - 8) != std::string::npos;
        return bytes == novo_;
    }
    void Preparar() {
        fs::remove_all(pasta_);
        fs::create_directories(pasta_);
        std::ofstream(arquivo_, std::ios::binary) << antigo_;
        fs::permissions(arquivo_, fs::perms(0640));
    }
    void SetUp() override {
        pasta_ = raiz_.Caminho() / "pasta";
        arquivo_ = pasta_ / ("alvo." + Escritor());
        fs::create_directories(pasta_);
        ASSERT_EQ(Rodar(Escritor(), arquivo_, "antigo", nullptr).status, 0);
        antigo_ = Ler(arquivo_);
        ASSERT_EQ(Rodar(Escritor(), arquivo_, "novo texto", nullptr).status, 0);
        novo_ = Ler(arquivo_);
        ASSERT_NE(antigo_, novo_);
    }

    PastaTemporaria raiz_;
    fs::path pasta_, arquivo_;
    std::string antigo_, novo_;
};

TEST_P(InjecaoFalhas, EveryStepFailedOrKilledLeavesTheOldFileOrTheNewOneWholeAndSaysWhichTruthfully) {
    Preparar();
    const Execucao contagem = Rodar(Escritor(), arquivo_, "novo texto", "");
    ASSERT_EQ(contagem.status, 0) << contagem.saida;
    const std::vector<std::string>& passos = contagem.passos;
    ASSERT_GE(passos.size(), 7u); // create, permissions, write, sync, close, rename, folder sync at least
    std::size_t renomear = 0;
    while (renomear < passos.size() && passos[renomear] != "renomear")
        ++renomear;
    ASSERT_LT(renomear, passos.size());

    struct Falha {
        int erro;
        const char* motivo;
    };
    for (std::size_t k = 1; k <= passos.size(); ++k) {
        const std::string passo = std::to_string(k) + " (" + passos[k - 1] + ")";
        for (Falha f : {Falha{ENOSPC, "disco cheio"}, Falha{EIO, "erro de leitura ou gravação"}}) {
            Preparar();
            const std::string modo = "erro:" + std::to_string(k) + ":" + std::to_string(f.erro);
            const Execucao e = Rodar(Escritor(), arquivo_, "novo texto", modo.c_str());
            const std::string onde = "step " + passo + ", " + modo + ": " + e.saida;
            const std::string agora = Ler(arquivo_);
            ASSERT_TRUE(e.status == 0 || e.status == 1) << onde;
            if (e.status == 0) {
                EXPECT_TRUE(Novo(agora)) << onde; // said saved: it is
            } else {
                EXPECT_NE(e.saida.find(f.motivo), std::string::npos) << onde;
                // Only a failed sync of the folder comes after the new file took the name.
                if (k - 1 > renomear)
                    EXPECT_TRUE(Novo(agora)) << onde;
                else
                    EXPECT_EQ(agora, antigo_) << onde;
            }
            EXPECT_EQ(Conteudo(pasta_), std::vector<std::string>{arquivo_.filename().string()}) << onde;
            EXPECT_EQ(fs::status(arquivo_).permissions(), fs::perms(0640)) << onde;
        }

        Preparar();
        const std::string modo = "matar:" + std::to_string(k);
        const Execucao morto = Rodar(Escritor(), arquivo_, "novo texto", modo.c_str());
        const std::string onde = "kill before step " + passo;
        ASSERT_EQ(morto.status, 128 + SIGKILL) << onde;
        if (k - 1 > renomear)
            EXPECT_TRUE(Novo(Ler(arquivo_))) << onde;
        else
            EXPECT_EQ(Ler(arquivo_), antigo_) << onde;
        // The next save finishes the job and sweeps what the killed one left.
        ASSERT_EQ(Rodar(Escritor(), arquivo_, "novo texto", nullptr).status, 0) << onde;
        EXPECT_TRUE(Novo(Ler(arquivo_))) << onde;
        EXPECT_EQ(Conteudo(pasta_), std::vector<std::string>{arquivo_.filename().string()}) << onde;
        EXPECT_EQ(fs::status(arquivo_).permissions(), fs::perms(0640)) << onde;
    }
    std::cout << Escritor() << ": " << passos.size() << " steps, each failed twice and killed once\n";
}

TEST_P(InjecaoFalhas, AReadOnlyFolderRefusesTheSaveAndNothingIsTouched) {
    Preparar();
    fs::permissions(pasta_, fs::perms(0555));
    const Execucao e = Rodar(Escritor(), arquivo_, "novo texto", nullptr);
    fs::permissions(pasta_, fs::perms(0755));
    EXPECT_EQ(e.status, 1);
    EXPECT_NE(e.saida.find("sem permissão"), std::string::npos) << e.saida;
    EXPECT_EQ(Ler(arquivo_), antigo_);
    EXPECT_EQ(Conteudo(pasta_), std::vector<std::string>{arquivo_.filename().string()});
}

INSTANTIATE_TEST_SUITE_P(Escritores, InjecaoFalhas,
                         ::testing::Values("projeto", "tabela", "configuracao"
#ifdef SULVO_FALHAS_RELATORIO
                                           ,
                                           "html", "pdf"
#endif
                                           ));

} // namespace
