#pragma once

#include "engine/uIrregular.h"
#include "report/ImagemGraficoQt.h"
#include "report/URelatorio.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QPrinter;
class QTextDocument;
class QStatusBar;
class QTextBrowser;
class QToolBar;
class QToolButton;

namespace sulvo {

class IDialogService;

// The report window: shows one report, prints it, saves it. Created for one report, shown modally, destroyed
// when closed; its chart picture is its own, held in memory, so that no other window can change it.
class TFRelatorio : public QDialog {
    Q_OBJECT

public:
    static constexpr int kContextoAjuda = 223;

    // `pasta` is the installation folder, where the document's banner is looked up.
    explicit TFRelatorio(const QString& pasta, QWidget* parent = nullptr);
    ~TFRelatorio() override;

    // Draws the chart of the selected type as its model holds it, at `tamanhoGrafico` (the size of the page's
    // chart on the screen, reduced to fit the page), leaves it on the clipboard, builds the regular report and
    // sets the caption. When the report cannot be made the error goes to `dialogos` and the result is false: the
    // window must then not be shown.
    // With `verificacao`, the check of the calculation against its criteria set follows the results.
    bool GerarRelatorioRegular(const TSulvo& secao, const std::string& incognita, const TIDProjeto& id,
                               QSize tamanhoGrafico, IDialogService& dialogos,
                               const TVerificacao* verificacao = nullptr);
    // The whole project: each calculation's chart drawn from its own section at `tamanhoGrafico`, its unknown and
    // method named by `incognita` and `metodologia` as its page names them.
    bool GerarRelatorioProjeto(const TProjeto& projeto, QSize tamanhoGrafico,
                               const std::function<std::string(const TCalculo&)>& incognita,
                               const std::function<std::string(const TCalculo&)>& metodologia,
                               IDialogService& dialogos);
    // With `curva`, the discharge-depth table follows the chart as an appendix.
    bool GerarRelatorioIrregular(const TSulvoIrregular& secao, const std::string& incognita,
                                 const std::string& metodologia, const TIDProjeto& id, QSize tamanhoGrafico,
                                 IDialogService& dialogos, const std::vector<TPontoCurva>* curva = nullptr,
                                 const TVerificacao* verificacao = nullptr);
    // The chart this report shows, prints and saves.
    const TImagemRelatorio& Grafico() const { return grafico_; }

    // Number and date conventions of the user's regional settings and the banner's folder.
    OpcoesRelatorio Opcoes() const;
    // Takes a finished report: its caption now, its text at the first showing.
    void DefinirRelatorio(TRelatorio relatorio);

    // The print dialog: configures the printer and answers whether to print. Defaults to the dialog
    // service's given to DefinirDestino (none: nothing prints); tests may put a scripted one in its place.
    using DialogoImpressao = std::function<bool(QPrinter&)>;
    void DefinirDialogoImpressao(DialogoImpressao dialogo) { dialogoImpressao_ = std::move(dialogo); }

    // Prints the shown document on `impressora` with 2.0 cm margins on every side, the pages the
    // printer's range asks for (all when none), the job named after the document's TITLE.
    void ImprimirDocumento(QPrinter& impressora);
    QString TituloDocumento() const;

    // Where "Salvar PDF…" and "Salvar HTML…" start: the project's folder and its name without extension,
    // asked through `dialogos`. Without it the buttons ask in the installation folder with the title.
    void DefinirDestino(IDialogService& dialogos, const std::string& pasta, const std::string& nome);
    // The shown report as an A4 PDF laid out as the print, or as one HTML file with its pictures inside.
    // False, with the error shown through the dialogs, when the file cannot be written.
    bool SalvarPdf(const QString& arquivo);
    void ConfirmarGravacao(const QString& arquivo);
    bool SalvarHtml(const QString& arquivo);

    QToolBar* ToolBar1 = nullptr;
    QToolButton* ToolButton1 = nullptr;
    QToolButton* BSalvarPdf = nullptr;
    QToolButton* BSalvarHtml = nullptr;
    QToolButton* BFechar = nullptr;
    QTextBrowser* Viewer = nullptr;
    QStatusBar* BarraStatus = nullptr; // "Relatório salvo em …" after a save

public slots:
    void ToolButton1Click();
    void BSalvarPdfClick();
    void BSalvarHtmlClick();
    void BFecharClick();

protected:
    void showEvent(QShowEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    void Centralizar();
    std::optional<std::string> PerguntarArquivo(const char* titulo, const char* filtro, const char* extensao);
    void InformarErro(const QString& mensagem);
    bool Gerar(TImagemRelatorio grafico, const std::function<TRelatorio()>& gerar, IDialogService& dialogos);
    // The shown document with the chart at print resolution in place of the screen's.
    std::unique_ptr<QTextDocument> DocumentoImpressao() const;

    QString pasta_;
    QString textoRelatorio_;
    QString html_; // the report as built, kept for "Salvar HTML…"
    TImagemRelatorio grafico_;
    // The calculations' charts of a whole-project report, by the names its text gives them.
    std::vector<std::pair<QString, TImagemRelatorio>> graficosProjeto_;
    // Every picture of the report at print resolution.
    ImagensRelatorio ImagensParaImpressao() const;
    IDialogService* dialogos_ = nullptr;
    std::string pastaDestino_;
    std::string nomeDestino_;
    bool carregado_ = false;
    DialogoImpressao dialogoImpressao_;
};

} // namespace sulvo
