#include "cli/RelatorioCli.h"

#include "cli/Usage.h"
#include "common/Pastas.h"
#include "engine/Descricao.h"
#include "engine/uSulvo.h"
#include "project/Regional.h"
#include "report/ExportarRelatorio.h"
#include "report/ImagemGraficoQt.h"
#include "report/TabelaCurva.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <QTextDocument>

#include <array>
#include <clocale>
#include <filesystem>
#include <memory>

namespace sulvo::cli {
namespace {

// Sizes of the charts in the report, about what the pages show in the window at its least size.
const QSize kTamanhoGraficoRegular(240, 149);
const QSize kTamanhoGraficoIrregular(520, 300);

// The thousands separator of the chart's labels: the other of point and comma.
char Milhar(char decimal) {
    return decimal == ',' ? '.' : ',';
}

// The banner lies beside the executable, or in the shared data of an installed copy.
QString ArquivoBanner() {
    const std::filesystem::path pasta = PastaDoExecutavel();
    for (const auto& candidato : {pasta / "Cabecalho.jpg", pasta / ".." / "share" / "sulvo" / "Cabecalho.jpg"})
        if (std::filesystem::exists(candidato))
            return QString::fromStdString(candidato.string());
    return {};
}

// A scratch folder holding a copy of the banner the document refers to; the chart stays in memory.
struct PastaRelatorio {
    QTemporaryDir pasta;

    PastaRelatorio() {
        if (!pasta.isValid())
            throw UsageError("não foi possível criar uma pasta temporária para o relatório");
        const QString banner = ArquivoBanner();
        if (!banner.isEmpty())
            QFile::copy(banner, pasta.filePath(QStringLiteral("Cabecalho.jpg")));
    }
    QString Caminho() const { return pasta.path(); }
};

OpcoesRelatorio Opcoes(const PastaRelatorio& pasta) {
    OpcoesRelatorio opcoes;
    opcoes.Separador = SeparadorDecimalDaExecucao();
    opcoes.DataEmissao = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
    opcoes.PastaExecutavel = QDir(pasta.Caminho()).absolutePath().toStdString() + "/";
    return opcoes;
}

// Writes the finished report by the extension of `arquivo`, with its chart at print resolution.
void Gravar(const TRelatorio& relatorio, const PastaRelatorio& pasta, const ImagensRelatorio& imagens,
            const std::string& arquivo) {
    const QString destino = QString::fromStdString(arquivo);
    const QString html = QString::fromStdString(relatorio.Texto);
    const QString extensao = QFileInfo(destino).suffix().toLower();
    QString erro;
    bool ok = false;
    if (extensao == QLatin1String("pdf")) {
        ok = SalvarRelatorioPdf(*DocumentoRelatorio(html, pasta.Caminho(), imagens), destino, erro);
    } else if (extensao == QLatin1String("html") || extensao == QLatin1String("htm")) {
        ok = SalvarRelatorioHtml(html, pasta.Caminho(), destino, erro, imagens);
    } else {
        throw UsageError("--relatorio: a extensão de " + arquivo + " deve ser .pdf ou .html");
    }
    if (!ok)
        throw UsageError(erro.toStdString());
}

// The unknown as the page's selector lists it for section `tipo`; empty for none.
std::string NomeIncognita(int tipo, int incognita) {
    const TDescricaoSecao& descricao = DescricaoSecao(tipo);
    return incognita >= 0 && incognita <= descricao.MaximoIncognita()
               ? descricao.Incognitas[static_cast<std::size_t>(incognita)].Nome
               : "";
}

} // namespace

struct SessaoRelatorio::Aplicacao {
    int argc = 1;
    char nome[11] = "sulvo-calc";
    char* argv[2] = {nome, nullptr};
    std::unique_ptr<QGuiApplication> aplicacao;
};

SessaoRelatorio::SessaoRelatorio() : aplicacao_(std::make_unique<Aplicacao>()) {
    if (QGuiApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    aplicacao_->aplicacao = std::make_unique<QGuiApplication>(aplicacao_->argc, aplicacao_->argv);
    // The application takes the C library's number conventions from the environment; every number here is
    // written by the program's own formatting, and the engine must keep reading with the point.
    std::setlocale(LC_NUMERIC, "C");
}

SessaoRelatorio::~SessaoRelatorio() = default;

namespace {

// The report of a regular section with its chart drawn from the section.
TRelatorio RelatorioRegular(const TSulvo& secao, const TIDProjeto& id, const OpcoesRelatorio& opcoes,
                            TImagemRelatorio& grafico, const TVerificacao* verificacao) {
    const int tipo = secao.Descricao().Tipo;
    grafico = TImagemRelatorio::Regular(secao, kTamanhoGraficoRegular, opcoes.Separador, Milhar(opcoes.Separador));
    return GerarRelatorioRegular(
        secao, NomeIncognita(tipo, secao.Incognita), id, [&grafico] { return grafico.Medida(); }, opcoes, verificacao);
}

TRelatorio RelatorioIrregular(const TSulvoIrregular& secao, const std::vector<TPontoCurva>& curva, const TIDProjeto& id,
                              const OpcoesRelatorio& opcoes, TImagemRelatorio& grafico,
                              const TVerificacao* verificacao) {
    grafico = TImagemRelatorio::Irregular(secao, kTamanhoGraficoIrregular, opcoes.Separador, Milhar(opcoes.Separador));
    // The window reports its list's caption; a method the file holds outside the list is reported as the list
    // would show it after opening, the first one.
    const std::string metodologia =
        secao.Metodologia < kMetodologias ? kNomesMetodologia[secao.Metodologia] : kNomesMetodologia[0];
    TRelatorio relatorio = GerarRelatorioIrregular(
        secao, NomeIncognita(kIrregular, secao.Incognita), metodologia, id, [&grafico] { return grafico.Medida(); },
        opcoes, verificacao);
    AnexarTabelaCurva(relatorio.Texto, curva, opcoes.Separador);
    return relatorio;
}

} // namespace

void EscreverRelatorioRegular(const TSulvo& secao, const TIDProjeto& id, const std::string& arquivo,
                              const TVerificacao* verificacao) {
    PastaRelatorio pasta;
    TImagemRelatorio grafico;
    const TRelatorio relatorio = RelatorioRegular(secao, id, Opcoes(pasta), grafico, verificacao);
    Gravar(relatorio, pasta, grafico.ParaImpressao(), arquivo);
}

void EscreverRelatorioIrregular(const TSulvoIrregular& secao, const std::vector<TPontoCurva>& curva,
                                const TIDProjeto& id, const std::string& arquivo, const TVerificacao* verificacao) {
    PastaRelatorio pasta;
    TImagemRelatorio grafico;
    const TRelatorio relatorio = RelatorioIrregular(secao, curva, id, Opcoes(pasta), grafico, verificacao);
    Gravar(relatorio, pasta, grafico.ParaImpressao(), arquivo);
}

void EscreverRelatorioProjeto(const TProjeto& projeto, const std::vector<std::vector<TPontoCurva>>& curvas,
                              const std::string& arquivo) {
    PastaRelatorio pasta;
    const OpcoesRelatorio opcoes = Opcoes(pasta);
    ImagensRelatorio imagens;
    const RelatorioDoCalculo relatorioDoCalculo = [&](const TCalculo& c, std::size_t posicao) {
        static const std::vector<TPontoCurva> semCurva;
        const std::vector<TPontoCurva>& curva = posicao - 1 < curvas.size() ? curvas[posicao - 1] : semCurva;
        TImagemRelatorio grafico;
        const std::optional<TVerificacao> verificacao = VerificacaoDe(c);
        const TVerificacao* v = verificacao ? &*verificacao : nullptr;
        TRelatorio relatorio = c.Irregular() ? RelatorioIrregular(*c.Irregular(), curva, projeto.ID, opcoes, grafico, v)
                                             : RelatorioRegular(c.Secao(), projeto.ID, opcoes, grafico, v);
        // Each chart under the name its part of the text gives it.
        if (!grafico.Vazia())
            imagens.insert(QString::fromStdString(ImagemDoCalculo(posicao)), grafico.Imagem(kEscalaImpressao));
        return relatorio;
    };
    Gravar(GerarRelatorioProjeto(projeto, relatorioDoCalculo, opcoes), pasta, imagens, arquivo);
}

} // namespace sulvo::cli
