#include "ui/relatorio/FRelatorio.h"

#include "project/Projeto.h"

#include "controls/DesenharIcone.h"
#include "controls/RegionalJanela.h"
#include "project/DialogService.h"
#include "report/ExportarRelatorio.h"
#include "report/TabelaCurva.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <memory>

namespace sulvo {

namespace {

QIcon IconeImpressora() {
    return DesenharIcone(24, [&](QPainter& p) {
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6.5, 2.5, 11, 7));
        p.setBrush(QColor(0x9a, 0xa3, 0xad));
        p.drawRoundedRect(QRectF(2.5, 8.5, 19, 9), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6.5, 14.5, 11, 7));
        p.setPen(QPen(QColor(0x15, 0x65, 0xa8), 1.0));
        p.drawLine(QPointF(8.5, 17.5), QPointF(15.5, 17.5));
        p.drawLine(QPointF(8.5, 19.5), QPointF(13.5, 19.5));
    });
}

QIcon IconeFechar() {
    return DesenharIcone(24, [&](QPainter& p) {
        p.setPen(QPen(QColor(0xb0, 0x1e, 0x1e), 3.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
    });
}

// A sheet with its corner turned and a coloured band naming the format: the pictures of the two save buttons.
QIcon IconeArquivo(const QColor& cor, const char* sigla) {
    return DesenharIcone(24, [&](QPainter& p) {
        QPainterPath folha;
        folha.moveTo(5.5, 1.5);
        folha.lineTo(14.5, 1.5);
        folha.lineTo(19.5, 6.5);
        folha.lineTo(19.5, 22.5);
        folha.lineTo(5.5, 22.5);
        folha.closeSubpath();
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.0));
        p.setBrush(Qt::white);
        p.drawPath(folha);
        p.drawLine(QPointF(14.5, 1.5), QPointF(14.5, 6.5));
        p.drawLine(QPointF(14.5, 6.5), QPointF(19.5, 6.5));
        p.setPen(Qt::NoPen);
        p.setBrush(cor);
        p.drawRect(QRectF(2, 11, 20, 8));
        QFont fonte = p.font();
        fonte.setPixelSize(7);
        fonte.setBold(true);
        p.setFont(fonte);
        p.setPen(Qt::white);
        p.drawText(QRectF(2, 11, 20, 8), Qt::AlignCenter, QString::fromLatin1(sigla));
    });
}

// The thousands separator of the chart's labels: the user's, or the other of point and comma when it is not one
// ASCII character (the labels are written by plain C++).
char MilharDosGraficos() {
    const QChar milhar = RegionalJanela().SeparadorMilhar;
    if (milhar.unicode() > 0 && milhar.unicode() < 0x80)
        return static_cast<char>(milhar.unicode());
    return RegionalJanela().Decimal() == ',' ? '.' : ',';
}

QToolButton* BotaoFerramenta(QToolBar* barra, QAction* acao) {
    barra->addAction(acao);
    auto* botao = qobject_cast<QToolButton*>(barra->widgetForAction(acao));
    botao->setMinimumSize(48, 36);
    return botao;
}

// Prints `documento` on `impressora` with the report's margins on every side, the job (and a PDF's title) named
// after the document's TITLE, the pages the printer's range asks for (all when none).
void ImprimirRelatorio(const QTextDocument& documento, QPrinter& impressora) {
    impressora.setDocName(documento.metaInformation(QTextDocument::DocumentTitle));
    impressora.setPageMargins(QMarginsF(kMargemRelatorioMm, kMargemRelatorioMm, kMargemRelatorioMm, kMargemRelatorioMm),
                              QPageLayout::Millimeter);
    // A document that is not paginated gets a margin and page numbers of its own when printed; a copy laid
    // out on the printer's page area prints with the printer's margins alone.
    std::unique_ptr<QTextDocument> copia(documento.clone());
    copia->documentLayout()->setPaintDevice(&impressora);
    copia->setDocumentMargin(0);
    copia->setPageSize(impressora.pageRect(QPrinter::DevicePixel).size());
    copia->print(&impressora);
}

} // namespace

TFRelatorio::TFRelatorio(const QString& pasta, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint),
      pasta_(QDir(pasta).absolutePath()) {
    setObjectName(QStringLiteral("FRelatorio"));
    // The window and every control in it share one help topic.
    setProperty("helpContext", kContextoAjuda);
    setSizeGripEnabled(true);
    resize(640, 480);

    // The window can grow to the whole screen but not shrink below three quarters of it.
    if (QScreen* tela = screen()) {
        const QSize t = tela->geometry().size();
        setMaximumSize(t);
        setMinimumSize(ArredondarPar(0.75 * t.width()), ArredondarPar(0.75 * t.height()));
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(24, 24));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    layout->addWidget(ToolBar1);

    auto* imprimir = new QAction(IconeImpressora(), QStringLiteral("&Imprimir"), this);
    imprimir->setToolTip(QStringLiteral("Imprimir relatório"));
    imprimir->setStatusTip(QStringLiteral("Imprimir relatório"));
    imprimir->setShortcut(QKeySequence(Qt::ALT | Qt::Key_I));
    connect(imprimir, &QAction::triggered, this, &TFRelatorio::ToolButton1Click);
    ToolButton1 = BotaoFerramenta(ToolBar1, imprimir);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));

    auto* salvarPdf = new QAction(IconeArquivo(QColor(0xb0, 0x1e, 0x1e), "PDF"), QStringLiteral("Salvar PDF…"), this);
    salvarPdf->setToolTip(QStringLiteral("Salvar relatório em PDF"));
    salvarPdf->setStatusTip(QStringLiteral("Salvar relatório em PDF"));
    connect(salvarPdf, &QAction::triggered, this, &TFRelatorio::BSalvarPdfClick);
    BSalvarPdf = BotaoFerramenta(ToolBar1, salvarPdf);
    BSalvarPdf->setObjectName(QStringLiteral("BSalvarPdf"));

    auto* salvarHtml =
        new QAction(IconeArquivo(QColor(0x15, 0x65, 0xa8), "HTML"), QStringLiteral("Salvar HTML…"), this);
    salvarHtml->setToolTip(QStringLiteral("Salvar relatório em HTML"));
    salvarHtml->setStatusTip(QStringLiteral("Salvar relatório em HTML"));
    connect(salvarHtml, &QAction::triggered, this, &TFRelatorio::BSalvarHtmlClick);
    BSalvarHtml = BotaoFerramenta(ToolBar1, salvarHtml);
    BSalvarHtml->setObjectName(QStringLiteral("BSalvarHtml"));

    auto* fechar = new QAction(IconeFechar(), QStringLiteral("Fechar"), this);
    fechar->setToolTip(QStringLiteral("Fechar relatório"));
    fechar->setStatusTip(QStringLiteral("Fechar relatório"));
    connect(fechar, &QAction::triggered, this, &TFRelatorio::BFecharClick);
    BFechar = BotaoFerramenta(ToolBar1, fechar);
    BFechar->setObjectName(QStringLiteral("BFechar"));

    Viewer = new QTextBrowser(this);
    Viewer->setObjectName(QStringLiteral("Viewer"));
    Viewer->setOpenLinks(false);
    Viewer->setSearchPaths({pasta_});
    // The documents ask for black on white through BODY attributes the viewer does not read.
    QPalette paleta = Viewer->palette();
    paleta.setColor(QPalette::Base, Qt::white);
    paleta.setColor(QPalette::Text, Qt::black);
    Viewer->setPalette(paleta);
    Viewer->document()->setDefaultFont(QFont(QStringLiteral("Times New Roman"), 12));
    Viewer->document()->setDefaultStyleSheet(
        QStringLiteral("pre, tt, code, kbd, samp { font-family: \"Courier New\"; }"));
    layout->addWidget(Viewer, 1);
    // Where a save says where the file went.
    BarraStatus = new QStatusBar(this);
    BarraStatus->setObjectName(QStringLiteral("BarraStatus"));
    BarraStatus->setSizeGripEnabled(false);
    layout->addWidget(BarraStatus);

    // The print dialog is the dialog service's, like every other box the window shows.
    dialogoImpressao_ = [this](QPrinter& impressora) { return dialogos_ && dialogos_->Imprimir(impressora); };

    setWindowState(windowState() | Qt::WindowMaximized);
}

TFRelatorio::~TFRelatorio() = default;

OpcoesRelatorio TFRelatorio::Opcoes() const {
    OpcoesRelatorio opcoes;
    opcoes.Separador = RegionalJanela().Decimal();
    opcoes.DataEmissao = QDate::currentDate().toString(RegionalJanela().FormatoData).toStdString();
    opcoes.PastaExecutavel = (pasta_.endsWith(QLatin1Char('/')) ? pasta_ : pasta_ + QLatin1Char('/')).toStdString();
    return opcoes;
}

void TFRelatorio::DefinirRelatorio(TRelatorio relatorio) {
    setWindowTitle(QString::fromStdString(relatorio.Legenda));
    textoRelatorio_ = QString::fromStdString(relatorio.Texto);
    html_ = textoRelatorio_;
    carregado_ = false;
}

bool TFRelatorio::Gerar(TImagemRelatorio grafico, const std::function<TRelatorio()>& gerar, IDialogService& dialogos) {
    grafico_ = std::move(grafico);
    try {
        DefinirRelatorio(gerar());
    } catch (const ErroImagemGrafico& erro) {
        dialogos.Erro(erro.what());
        return false;
    }
    return true;
}

// The picture stays on the clipboard for the user to paste elsewhere, as the chart has always been left there.
static TImagemGrafico DeixarNaAreaDeTransferencia(const TImagemRelatorio& grafico) {
    QGuiApplication::clipboard()->setImage(grafico.Imagem(1));
    return grafico.Medida();
}

bool TFRelatorio::GerarRelatorioRegular(const TSulvo& secao, const std::string& incognita, const TIDProjeto& id,
                                        QSize tamanhoGrafico, IDialogService& dialogos,
                                        const TVerificacao* verificacao) {
    const OpcoesRelatorio opcoes = Opcoes();
    TImagemRelatorio grafico;
    const int tipo = secao.Descricao().Tipo;
    if (tipo >= 0 && tipo <= 3)
        grafico =
            TImagemRelatorio::Regular(secao, TamanhoNoRelatorio(tamanhoGrafico), opcoes.Separador, MilharDosGraficos());
    return Gerar(
        std::move(grafico),
        [&] {
            return sulvo::GerarRelatorioRegular(
                secao, incognita, id, [this] { return DeixarNaAreaDeTransferencia(grafico_); }, opcoes, verificacao);
        },
        dialogos);
}

bool TFRelatorio::GerarRelatorioProjeto(const TProjeto& projeto, QSize tamanhoGrafico,
                                        const std::function<std::string(const TCalculo&)>& incognita,
                                        const std::function<std::string(const TCalculo&)>& metodologia,
                                        IDialogService& dialogos) {
    const OpcoesRelatorio opcoes = Opcoes();
    graficosProjeto_.clear();
    const QSize tamanho = TamanhoNoRelatorio(tamanhoGrafico);
    // Each calculation's chart is drawn from its own section and kept under the name its part of the text gives it.
    const RelatorioDoCalculo relatorioDoCalculo = [&](const TCalculo& c, std::size_t posicao) {
        TImagemRelatorio grafico =
            c.Irregular() ? TImagemRelatorio::Irregular(*c.Irregular(), tamanho, opcoes.Separador, MilharDosGraficos())
                          : TImagemRelatorio::Regular(c.Secao(), tamanho, opcoes.Separador, MilharDosGraficos());
        const FotografarGrafico medida = [&grafico] { return grafico.Medida(); };
        // Each calculation is checked against its own rules, as its own report shows it.
        const std::optional<TVerificacao> verificacao = VerificacaoDe(c);
        const TVerificacao* v = verificacao ? &*verificacao : nullptr;
        TRelatorio relatorio =
            c.Irregular() ? sulvo::GerarRelatorioIrregular(*c.Irregular(), incognita(c), metodologia(c), projeto.ID,
                                                           medida, opcoes, v)
                          : sulvo::GerarRelatorioRegular(c.Secao(), incognita(c), projeto.ID, medida, opcoes, v);
        graficosProjeto_.emplace_back(QString::fromStdString(ImagemDoCalculo(posicao)), std::move(grafico));
        return relatorio;
    };
    return Gerar(
        {}, [&] { return sulvo::GerarRelatorioProjeto(projeto, relatorioDoCalculo, opcoes); }, dialogos);
}

ImagensRelatorio TFRelatorio::ImagensParaImpressao() const {
    ImagensRelatorio imagens = grafico_.ParaImpressao();
    for (const auto& [nome, grafico] : graficosProjeto_)
        if (!grafico.Vazia())
            imagens.insert(nome, grafico.Imagem(kEscalaImpressao));
    return imagens;
}

bool TFRelatorio::GerarRelatorioIrregular(const TSulvoIrregular& secao, const std::string& incognita,
                                          const std::string& metodologia, const TIDProjeto& id, QSize tamanhoGrafico,
                                          IDialogService& dialogos, const std::vector<TPontoCurva>* curva,
                                          const TVerificacao* verificacao) {
    const OpcoesRelatorio opcoes = Opcoes();
    return Gerar(
        TImagemRelatorio::Irregular(secao, TamanhoNoRelatorio(tamanhoGrafico), opcoes.Separador, MilharDosGraficos()),
        [&] {
            TRelatorio relatorio = sulvo::GerarRelatorioIrregular(
                secao, incognita, metodologia, id, [this] { return DeixarNaAreaDeTransferencia(grafico_); }, opcoes,
                verificacao);
            if (curva)
                AnexarTabelaCurva(relatorio.Texto, *curva, opcoes.Separador);
            return relatorio;
        },
        dialogos);
}

void TFRelatorio::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (carregado_)
        return;
    // Cleared first so that no picture cached from an earlier load stays; the chart is this report's own, drawn
    // for the screen's pixels (a scaled screen shows it as sharp as the text).
    Viewer->document()->clear();
    const double escala = std::max(1.0, Viewer->devicePixelRatioF());
    if (!grafico_.Vazia())
        Viewer->document()->addResource(QTextDocument::ImageResource, QUrl(QLatin1String(kImagemGrafico)),
                                        grafico_.Imagem(escala));
    for (const auto& [nome, grafico] : graficosProjeto_)
        if (!grafico.Vazia())
            Viewer->document()->addResource(QTextDocument::ImageResource, QUrl(nome), grafico.Imagem(escala));
    Viewer->setHtml(textoRelatorio_);
    textoRelatorio_.clear();
    carregado_ = true;
}

QString TFRelatorio::TituloDocumento() const {
    return Viewer->documentTitle();
}

std::unique_ptr<QTextDocument> TFRelatorio::DocumentoImpressao() const {
    std::unique_ptr<QTextDocument> copia(Viewer->document()->clone());
    const ImagensRelatorio imagens = ImagensParaImpressao();
    for (auto it = imagens.begin(); it != imagens.end(); ++it)
        copia->addResource(QTextDocument::ImageResource, QUrl(it.key()), it.value());
    return copia;
}

void TFRelatorio::ImprimirDocumento(QPrinter& impressora) {
    ImprimirRelatorio(*DocumentoImpressao(), impressora);
}

void TFRelatorio::ToolButton1Click() {
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setDocName(TituloDocumento());
    impressora.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    if (!dialogoImpressao_ || !dialogoImpressao_(impressora))
        return;
    ImprimirDocumento(impressora);
}

void TFRelatorio::DefinirDestino(IDialogService& dialogos, const std::string& pasta, const std::string& nome) {
    dialogos_ = &dialogos;
    pastaDestino_ = pasta;
    nomeDestino_ = nome;
}

std::optional<std::string> TFRelatorio::PerguntarArquivo(const char* titulo, const char* filtro, const char* extensao) {
    if (!dialogos_)
        return std::nullopt;
    OpcoesArquivo opcoes;
    opcoes.titulo = titulo;
    opcoes.filtro = filtro;
    opcoes.extensaoPadrao = extensao;
    const std::string nome = nomeDestino_.empty() ? TituloDocumento().toStdString() : nomeDestino_;
    opcoes.nomeSugerido = nome + "." + extensao;
    // Beside the project; a project not saved yet leaves the dialog in the folder last used, never the program's.
    opcoes.pasta = pastaDestino_;
    auto arquivo = dialogos_->SalvarArquivo(opcoes);
    // The file dialog leaves the question of replacing a file to its caller.
    if (arquivo && QFile::exists(QString::fromStdString(*arquivo)) &&
        !dialogos_->PerguntarSimNao("O arquivo " + *arquivo + " já existe. Deseja substituí-lo?"))
        return std::nullopt;
    return arquivo;
}

void TFRelatorio::InformarErro(const QString& mensagem) {
    if (dialogos_)
        dialogos_->Erro(mensagem.toStdString());
}

void TFRelatorio::ConfirmarGravacao(const QString& arquivo) {
    BarraStatus->showMessage(QStringLiteral("Relatório salvo em %1").arg(QDir::toNativeSeparators(arquivo)));
}

bool TFRelatorio::SalvarPdf(const QString& arquivo) {
    QString erro;
    if (SalvarRelatorioPdf(*DocumentoImpressao(), arquivo, erro)) {
        ConfirmarGravacao(arquivo);
        return true;
    }
    InformarErro(erro);
    return false;
}

bool TFRelatorio::SalvarHtml(const QString& arquivo) {
    QString erro;
    if (SalvarRelatorioHtml(html_, pasta_, arquivo, erro, ImagensParaImpressao())) {
        ConfirmarGravacao(arquivo);
        return true;
    }
    InformarErro(erro);
    return false;
}

void TFRelatorio::BSalvarPdfClick() {
    if (auto arquivo = PerguntarArquivo("Salvar PDF", "Documentos PDF (*.pdf)", "pdf"))
        SalvarPdf(QString::fromStdString(*arquivo));
}

void TFRelatorio::BSalvarHtmlClick() {
    if (auto arquivo = PerguntarArquivo("Salvar HTML", "Páginas HTML (*.html)", "html"))
        SalvarHtml(QString::fromStdString(*arquivo));
}

void TFRelatorio::BFecharClick() {
    close();
}

void TFRelatorio::changeEvent(QEvent* evento) {
    QDialog::changeEvent(evento);
    if (evento->type() != QEvent::WindowStateChange)
        return;
    const auto* mudanca = static_cast<QWindowStateChangeEvent*>(evento);
    const Qt::WindowStates fora = Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;
    // Restored from maximised: centre once the platform has given the window its normal size back.
    if ((mudanca->oldState() & Qt::WindowMaximized) && !(windowState() & fora))
        QTimer::singleShot(0, this, &TFRelatorio::Centralizar);
}

void TFRelatorio::Centralizar() {
    QScreen* tela = screen();
    if (!tela || (windowState() & Qt::WindowMaximized))
        return;
    const QRect t = tela->geometry();
    const QSize janela = frameGeometry().size();
    move(t.x() + ArredondarPar((t.width() - janela.width()) / 2.0),
         t.y() + ArredondarPar((t.height() - janela.height()) / 2.0));
}

} // namespace sulvo
