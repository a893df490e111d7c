// One save by one of the program's writers, run under fault injection by InjecaoFalhasTest:
//   sulvo_gravador_falhas WRITER FILE TEXT
// WRITER is projeto, tabela, configuracao, html or pdf; TEXT goes into what is written. Exits 0 when the writer
// said it saved, 1 with its message on standard output when it said it did not.
#include "engine/uIrregular.h"
#include "engine/uRetangular.h"
#include "engine/uTrapezoidal.h"
#include "engine/uTriangular.h"
#include "engine/ucircular.h"
#include "project/ArquivoProjeto.h"
#include "project/IdentProjeto.h"
#include "project/IniFile.h"
#include "project/Projeto.h"
#include "roughness/ArqRugosidade.h"
#include "tests/support/ProjetoTeste.h"
#ifdef SULVO_FALHAS_RELATORIO
#include "report/ExportarRelatorio.h"

#include <QGuiApplication>
#include <QTextDocument>
#endif

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

namespace {

bool Projeto(const std::string& arquivo, const std::string& texto, std::string& erro) {
    sulvo::TProjeto projeto;
    projeto.ID.Nome = texto;
    const auto id = projeto.Carregar(sulvo::TCalculo(sulvo::TipoCalculo::Trapezoidal, "Trapezoidal 1"));
    SemHistorico(projeto, id).Secao().Q = static_cast<double>(texto.size());
    try {
        sulvo::EscreverArquivoProjeto(arquivo, projeto, '.');
        return true;
    } catch (const std::exception& e) {
        erro = e.what();
        return false;
    }
}

bool Tabela(const std::string& arquivo, const std::string& texto, std::string& erro) {
    sulvo::TArqRugosidade tabela;
    tabela.Registros.push_back({texto, 0.010, 0.020, 0.015});
    return tabela.GravarArquivo(arquivo, &erro);
}

bool Configuracao(const std::string& arquivo, const std::string& texto, std::string& erro) {
    try {
        sulvo::TIniFile ini(arquivo);
        ini.WriteString("SULVO", "Texto", texto);
        ini.UpdateFile();
        return true;
    } catch (const std::exception& e) {
        erro = e.what();
        return false;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    const std::string escritor = argv[1], arquivo = argv[2], texto = argv[3];
    std::string erro;
    bool gravou = false;
    if (escritor == "projeto")
        gravou = Projeto(arquivo, texto, erro);
    else if (escritor == "tabela")
        gravou = Tabela(arquivo, texto, erro);
    else if (escritor == "configuracao")
        gravou = Configuracao(arquivo, texto, erro);
#ifdef SULVO_FALHAS_RELATORIO
    else if (escritor == "html" || escritor == "pdf") {
        int n = 1;
        QGuiApplication aplicacao(n, argv);
        const QString html = QStringLiteral("<HTML><HEAD><TITLE>Sulvo</TITLE></HEAD><BODY><B>%1</B></BODY></HTML>")
                                 .arg(QString::fromStdString(texto));
        QString motivo;
        gravou = escritor == "html"
                     ? sulvo::SalvarRelatorioHtml(html, QString(), QString::fromStdString(arquivo), motivo)
                     : sulvo::SalvarRelatorioPdf(*sulvo::DocumentoRelatorio(html, QString()),
                                                 QString::fromStdString(arquivo), motivo);
        erro = motivo.toStdString();
    }
#endif
    else
        return 2;
    if (!gravou)
        std::fputs(erro.c_str(), stdout);
    return gravou ? 0 : 1;
}
