#include "ui/irregular/PaginaIrregular.h"
#include "controls/NomesObjetos.h"
#include "controls/RotulosAcessiveis.h"

#include "common/NumberFormat.h"
#include "controls/CamposSecao.h"
#include "controls/DesenharIcone.h"
#include "controls/EditNumero.h"
#include "controls/FaixaAvisos.h"
#include "controls/RotuloAvisos.h"
#include "controls/RotuloFaixaN.h"
#include "engine/ComparacaoMetodos.h"
#include "engine/Descricao.h"
#include "engine/IrregularSecao.h"
#include "engine/Validacao.h"
#include "engine/uIrregular.h"
#include "project/DialogService.h"
#include "project/Projeto.h"
#include "ui/irregular/AltPonto.h"
#include "ui/irregular/DefinirRugosidade.h"
#include "ui/irregular/GraficoCurva.h"
#include "ui/irregular/GraficoIrregular.h"
#include "ui/irregular/ImportacaoArquivo.h"
#include "ui/irregular/MenuMargens.h"
#include "ui/irregular/TabelaMetodos.h"
#include "ui/irregular/TabelaPontos.h"

#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <tuple>

namespace sulvo {
namespace {

constexpr int kLarguraCampo = 90;
constexpr int kLarguraCampoPonto = 76;
constexpr double kLarguraCaractereDica = 5.5; // pixels per character of the coordinate tip

QLabel* Rotulo(const char* texto, QWidget* pai) {
    return new QLabel(QString::fromUtf8(texto), pai);
}

// "+" over a point: the picture of the "Inserir" button.
QIcon IconeInserir() {
    return DesenharIcone(16, [&](QPainter& p) {
        p.setPen(QPen(QColor(255, 0, 0), 2));
        p.drawLine(2, 13, 8, 9);
        p.drawLine(8, 9, 14, 13);
        p.setBrush(QColor(255, 0, 0));
        p.drawEllipse(QPointF(8, 9), 1.5, 1.5);
        p.setPen(QPen(QColor(0, 128, 0), 2));
        p.drawLine(8, 1, 8, 6);
        p.drawLine(5, 3.5, 11, 3.5);
    });
}

// F1 shows the topic of the focused control, read by the window's help from this property.
void Contexto(QWidget* w, int contexto) {
    w->setProperty("helpContext", contexto);
}

void Selecionar(QComboBox* lista, int posicao) {
    lista->setCurrentIndex(posicao >= 0 && posicao < lista->count() ? posicao : -1);
}

std::uint8_t Posicao(const QComboBox* lista) {
    const int i = lista->currentIndex();
    return i < 0 ? std::uint8_t{255} : static_cast<std::uint8_t>(i);
}

// The page's controls of the description's fields.
const ControleCampo kControles[] = {
    {CampoDoMembro<&TSulvo::Q>, "EdIVazao", "Vazão do canal", 245},
    {CampoDoMembro<&TSulvo::S>, "EdISuperficie", "Largura da superfície do canal", 238},
    {CampoDoMembro<&TSulvo::H>, "EdIAltura", "Profundidade normal do canal", 237},
    {CampoDoMembro<&TSulvo::I>, "EdIDeclividade", "Declividade do canal", 236},
    {CampoDoMembro<&TSulvoIrregular::Comp>, "EdIComprimento", "Comprimento do canal", 0},
    {CampoDoMembro<&TSulvo::n>, "EdIRugosidade", "Coeficiente de rugosidade ", 246},
    {CampoDoMembro<&TSulvo::A>, "EdIArea", nullptr, 0},
    {CampoDoMembro<&TSulvo::P>, "EdIPerimetro", nullptr, 0},
    {CampoDoMembro<&TSulvo::Yc>, "EdIProfCrit", nullptr, 0},
    {CampoDoMembro<&TSulvo::NF>, "EdINFroud", nullptr, 0},
    {CampoDoMembro<&TSulvo::Regime>, "EdIRegime", nullptr, 0},
    {CampoDoMembro<&TSulvo::V>, "EdIVelocidade", nullptr, 0},
    {CampoDoMembro<&TSulvo::E>, "EdIEnergia", nullptr, 0},
    {CampoDoMembro<&TSulvoIrregular::Vol_Terra>, "EdIMovTerra", nullptr, 0},
    {CampoDoMembro<&TSulvoIrregular::Alfa>, "EdIAlfa", nullptr, 0},
};

const TDescricaoSecao& Descricao() {
    return DescricaoSecao(kIrregular);
}

} // namespace

TPaginaIrregular::TPaginaIrregular(ContextoPaginaIrregular contexto, QWidget* parent)
    : QWidget(parent), ctx_(std::move(contexto)), prompt_(ctx_.Dialogos) {
    setObjectName(QStringLiteral("PaginaIrregular"));
    EditorPontos =
        new TEditorPontos({[this]() -> const TSulvoIrregular& { return Secao(); },
                           [this](const std::string& texto, const std::function<void(TSulvoIrregular&)>& edicao) {
                               EditarSecao(texto, edicao);
                           }},
                          ctx_.Dialogos, this);
    EditorPontos->DefinirSeparador(Separador());
    CriarEntrada();
    CriarPontos();
    CriarGraficos();
    CriarMetodos();
    CriarResultados();
    CriarBotoes();
    CriarRio();
    MontarPagina();
    CriarDica();
    CriarJanelas();
    ConectarEditor();

    const char decimal = Separador();
    const char milhar = TEditNumero::SeparadorMilhar().toLatin1();
    IrregularChart1->DefinirSeparadores(decimal, milhar);
    PainelCurva->DefinirSeparadores(decimal, milhar);
    NomearCamposPelosRotulos(this);
    NomearObjetos(
        "GBEntrada CbIncognitaIrregular EdIVazao EdISuperficie EdIAltura EdIDeclividade EdIComprimento Label67 "
        "EdIRugosidade CBMetodologia BtDefinirRugosidade GBPontosGrafico EdX EdY BtInserirPonto BtLimpar TabelaPontos "
        "EditorPontos BtImportarPontos PageControl1 TSSulvo IrregularChart1 PainelCurva IrregularChart2 Edit1 Timer1 "
        "GBResultados LabelAvisos LabelFaixaN LabelRio EdMargemE EdMargemD EdIArea EdIPerimetro EdIProfCrit EdINFroud "
        "EdIRegime EdIVelocidade EdIEnergia EdIMovTerra EdIAlfa LabelAlfa TabelaMetodos BtICalcular Button2 "
        "BtIRelatorio Button6 FAltPonto FDefinirRugosidade",
        {GBEntrada,
         CbIncognitaIrregular,
         EdIVazao,
         EdISuperficie,
         EdIAltura,
         EdIDeclividade,
         EdIComprimento,
         Label67,
         EdIRugosidade,
         CBMetodologia,
         BtDefinirRugosidade,
         GBPontosGrafico,
         EdX,
         EdY,
         BtInserirPonto,
         BtLimpar,
         TabelaPontos,
         EditorPontos,
         BtImportarPontos,
         PageControl1,
         TSSulvo,
         IrregularChart1,
         PainelCurva,
         IrregularChart2,
         Edit1,
         Timer1,
         GBResultados,
         LabelAvisos,
         LabelFaixaN,
         LabelRio,
         EdMargemE,
         EdMargemD,
         EdIArea,
         EdIPerimetro,
         EdIProfCrit,
         EdINFroud,
         EdIRegime,
         EdIVelocidade,
         EdIEnergia,
         EdIMovTerra,
         EdIAlfa,
         LabelAlfa,
         TabelaMetodos,
         BtICalcular,
         Button2,
         BtIRelatorio,
         Button6,
         FAltPonto,
         FDefinirRugosidade});
    AtualizarEstados();
}

void TPaginaIrregular::CriarMetodos() {
    // The methods side by side have a tab of their own beside the charts: at the window's least size the results
    // need the whole width of the page. The table takes the tab's room when the window grows.
    auto* abaMetodos = new QWidget(PageControl1);
    abaMetodos->setObjectName(QStringLiteral("TSMetodos"));
    TabelaMetodos = new TTabelaMetodos(abaMetodos);
    Contexto(TabelaMetodos, 250); // F1 after a click on the table: the comparison of the methods
    auto* colunaMetodos = new QVBoxLayout(abaMetodos);
    colunaMetodos->setContentsMargins(4, 4, 4, 4);
    colunaMetodos->addWidget(TabelaMetodos, 1);
    const int indiceMetodos = PageControl1->addTab(abaMetodos, QStringLiteral("Métodos"));
    PageControl1->setTabToolTip(indiceMetodos, QStringLiteral("Comparação dos Métodos"));
    // All three tabs in sight at the window's least size: long captions are shortened rather than scrolled away.
    PageControl1->setUsesScrollButtons(false);
    PageControl1->setElideMode(Qt::ElideRight);
}

void TPaginaIrregular::MontarPagina() {
    // Entry and charts on top (the points with the section chart), the results across the page below with the
    // notes' band beside them, the buttons at the foot. The charts and the point table take whatever room the window
    // gains; the band's height is kept whether there are notes or not, so that the buttons never move.
    topo_ = new QHBoxLayout;
    topo_->addWidget(GBEntrada, 0, Qt::AlignTop);
    topo_->addWidget(PageControl1, 1);
    // The notes' band shares the foot with the buttons, in the room left of them.
    FaixaAvisos = CriarFaixaAvisos({LabelAvisos, LabelFaixaN, LabelRio}, 3, this);
    alturaFaixa_ = FaixaAvisos->minimumHeight();
    rodape_ = new QHBoxLayout;
    rodape_->addWidget(FaixaAvisos, 1);
    for (QPushButton* b : {BtICalcular, Button2, BtIRelatorio, Button6})
        rodape_->addWidget(b, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addLayout(topo_, 1);
    layout->addWidget(GBResultados);
    layout->addLayout(rodape_);

    auto* grade = static_cast<QGridLayout*>(GBResultados->layout());
    for (int i = 0; i < grade->count(); ++i) {
        int linha = 0, coluna = 0, linhas = 0, colunas = 0;
        grade->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
        gradeResultados_.push_back({grade->itemAt(i)->widget(), linha, coluna});
    }
    for (QWidget** aba : {&abaEntrada_, &abaResultados_}) {
        *aba = new QWidget(PageControl1);
        (*aba)->hide();
        auto* coluna = new QVBoxLayout(*aba);
        coluna->setContentsMargins(2, 2, 2, 2);
        if (*aba == abaEntrada_)
            coluna->addStretch(1);
    }
    abaEntrada_->setObjectName(QStringLiteral("TSEntrada"));
    abaResultados_->setObjectName(QStringLiteral("TSResultados"));
}

void TPaginaIrregular::Dispor(Arranjo arranjo) {
    if (arranjo == arranjo_)
        return;
    arranjo_ = arranjo;
    const bool resultadosEmAba = arranjo != Arranjo::Amplo;
    const bool entradaEmAba = arranjo == Arranjo::Estreito;
    DisporResultados();
    // A tab hides the widget not in front, and a widget hidden so stays hidden in its new place: each group is
    // shown again where it goes.
    if (entradaEmAba && PageControl1->indexOf(abaEntrada_) < 0) {
        static_cast<QVBoxLayout*>(abaEntrada_->layout())->insertWidget(0, GBEntrada);
        PageControl1->insertTab(0, abaEntrada_, QStringLiteral("Entrada"));
    } else if (!entradaEmAba && PageControl1->indexOf(abaEntrada_) >= 0) {
        PageControl1->removeTab(PageControl1->indexOf(abaEntrada_));
        abaEntrada_->hide();
        topo_->insertWidget(0, GBEntrada, 0, Qt::AlignTop);
    }
    GBEntrada->show();
    // The notes go with the results they are about: under them in their tab, beside the buttons when wide.
    if (resultadosEmAba && PageControl1->indexOf(abaResultados_) < 0) {
        static_cast<QVBoxLayout*>(abaResultados_->layout())->insertWidget(0, GBResultados);
        static_cast<QVBoxLayout*>(abaResultados_->layout())->insertWidget(1, FaixaAvisos, 1);
        rodape_->insertStretch(0, 1);
        PageControl1->addTab(abaResultados_, QStringLiteral("Resultados"));
    } else if (!resultadosEmAba && PageControl1->indexOf(abaResultados_) >= 0) {
        PageControl1->removeTab(PageControl1->indexOf(abaResultados_));
        abaResultados_->hide();
        static_cast<QVBoxLayout*>(layout())->insertWidget(1, GBResultados);
        delete rodape_->takeAt(0); // the stretch
        rodape_->insertWidget(0, FaixaAvisos, 1);
    }
    GBResultados->show();
    FaixaAvisos->show();
    // Beside the buttons the band keeps its height, so that they never move; in the results' tab it takes the
    // room under the results, where the flow split of a river shows whole.
    FaixaAvisos->setMinimumHeight(alturaFaixa_);
    FaixaAvisos->setMaximumHeight(resultadosEmAba ? QWIDGETSIZE_MAX : alturaFaixa_);
    AjustarFaixa();
    // In a tab the group's caption would repeat the tab's.
    GBEntrada->setTitle(entradaEmAba ? QString() : QStringLiteral(" Entrada de Dados "));
    GBResultados->setTitle(resultadosEmAba ? QString() : QStringLiteral(" Resultados "));
    // The long captions name the charts as the report does; the short ones keep every tab whole in the narrow
    // room, and the long ones stay as the tabs' tips.
    const struct {
        QWidget* Aba;
        const char* Longa;
        const char* Curta;
    } abas[] = {{TSSulvo, "Seção Transversal do Canal", "Seção"},
                {PainelCurva, "Gráfico Vazão X Profundidade", "Q × Y"}};
    for (const auto& aba : abas) {
        const int indice = PageControl1->indexOf(aba.Aba);
        PageControl1->setTabText(indice, QString::fromUtf8(resultadosEmAba ? aba.Curta : aba.Longa));
        PageControl1->setTabToolTip(indice, resultadosEmAba ? QString::fromUtf8(aba.Longa) : QString());
    }
}

void TPaginaIrregular::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    AjustarFaixa();
}

void TPaginaIrregular::AjustarFaixa() {
    // Beside the buttons the band's height is fixed, so that they never move when a note comes or goes. A tall
    // window gives it half the room the page has beyond its least height, in whole lines, up to a river's notes in
    // full: the elevations, the header and three parts of the flow split, a warning.
    if (arranjo_ != Arranjo::Amplo)
        return;
    const int linha = FaixaAvisos->fontMetrics().lineSpacing();
    const int minimo = minimumSizeHint().height() - FaixaAvisos->minimumHeight() + alturaFaixa_;
    const int linhas = std::clamp((height() - minimo) / 2 / linha, 0, 5);
    const int altura = alturaFaixa_ + linhas * linha;
    if (altura != FaixaAvisos->maximumHeight())
        FaixaAvisos->setFixedHeight(altura);
}

void TPaginaIrregular::DisporResultados() {
    // Wide: two blocks of four columns (caption, value, unit, gap) side by side. Compact: the second block under
    // the first, the row kept for the velocity coefficient last.
    auto* grade = static_cast<QGridLayout*>(GBResultados->layout());
    while (grade->count() > 0)
        delete grade->takeAt(0);
    int porColuna = 0;
    for (const PosicaoNaGrade& p : gradeResultados_)
        if (p.Coluna < 4)
            porColuna = std::max(porColuna, p.Linha);
    for (const PosicaoNaGrade& p : gradeResultados_) {
        if (arranjo_ == Arranjo::Amplo) {
            grade->addWidget(p.Widget, p.Linha, p.Coluna);
            continue;
        }
        const int bloco = p.Coluna / 4;
        const int linha = p.Linha == porColuna && bloco == 0 ? 2 * porColuna : bloco * porColuna + p.Linha;
        grade->addWidget(p.Widget, linha, p.Coluna % 4);
    }
    grade->setColumnStretch(3, arranjo_ == Arranjo::Amplo ? 1 : 0);
    grade->setColumnMinimumWidth(3, arranjo_ == Arranjo::Amplo ? 10 : 0);
}

void TPaginaIrregular::CriarDica() {
    Edit1 = new QLineEdit(this);
    Edit1->setReadOnly(true);
    Edit1->setFrame(false);
    Edit1->setFocusPolicy(Qt::NoFocus);
    Edit1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Edit1->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: black; border: 1px solid gray; }"));
    Edit1->hide();
    connect(PageControl1, &QTabWidget::currentChanged, Edit1, &QWidget::hide);
    // Runs from the start: its first tick only hides the (hidden) tip and stops it.
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TPaginaIrregular::Timer1Timer);
    Timer1->start();
}

void TPaginaIrregular::CriarJanelas() {
    // The windows change the points through the point editor, so that the bank stations follow them.
    const TAcessoSecao acesso{[this]() -> const TSulvoIrregular& { return Secao(); },
                              [this](const std::string& texto, const std::function<void(TSulvoIrregular&)>& edicao) {
                                  TSulvoIrregular depois = Secao();
                                  edicao(depois);
                                  EditorPontos->AlterarPontos(std::move(depois.Pontos), QString::fromStdString(texto));
                              }};
    FAltPonto = new TFAltPonto(acesso, ctx_.Dialogos, this);
    connect(FAltPonto, &TFAltPonto::SecaoAlterada, this, [this] {
        RedesenharSecao();
        DesenharNivelAgua();
        AtualizarEstados();
    });
    FDefinirRugosidade = new TFDefinirRugosidade(acesso, ctx_.Dialogos, this);
    FDefinirRugosidade->DefinirTabelas(ctx_.FRugosidade);
    connect(FDefinirRugosidade, &TFDefinirRugosidade::RelatorioInvalidado, this, [this] {
        camposEditados_ = true;
        AtualizarEstados();
    });
    connect(FDefinirRugosidade, &TFDefinirRugosidade::Fechado, this, &TPaginaIrregular::AtualizarEstados);
}

void TPaginaIrregular::ConectarEditor() {
    connect(EditorPontos, &TEditorPontos::SecaoAlterada, this, &TPaginaIrregular::SecaoAlteradaNaTabela);
    connect(EditorPontos, &TEditorPontos::LinhaEmFoco, this, [this](int linha) {
        if (linha < 0 || linha >= EditorPontos->Modelo()->rowCount())
            return;
        const int coluna = TabelaPontos->currentIndex().isValid() ? TabelaPontos->currentIndex().column() : 0;
        TabelaPontos->setCurrentIndex(EditorPontos->Modelo()->index(linha, coluna));
        TabelaPontos->scrollTo(TabelaPontos->currentIndex());
    });
}

TPaginaIrregular::~TPaginaIrregular() {
    // A focused field loses its focus as its neighbours go: the page is no longer there to hear it.
    for (QObject* filho : findChildren<QObject*>())
        filho->disconnect(this);
    // The table, its model, the charts and the windows read the project through the page: they go while it is
    // still whole (QObject would delete them only after the page's members).
    const QObjectList filhos = children();
    for (QObject* filho : filhos)
        delete filho;
}

char TPaginaIrregular::Separador() const {
    return TEditNumero::SeparadorDecimal().toLatin1();
}

TEditNumero* TPaginaIrregular::NovoCampo(const char* nome, int decimais, const char* dica) {
    auto* campo = new TEditNumero(this);
    ConfigurarCampoNumerico(*campo, QString::fromLatin1(nome), decimais, QString::fromUtf8(dica), 0);
    campo->setFixedWidth(kLarguraCampo);
    connect(campo, &TEditNumero::Editado, this, &TPaginaIrregular::EdKeyPress);
    return campo;
}

TEditNumero* TPaginaIrregular::Campo(std::string_view chave) const {
    for (const LinhaCampo& linha : linhas_)
        if (chave == linha.campo->Chave)
            return qobject_cast<TEditNumero*>(linha.controle);
    return nullptr;
}

QLabel* TPaginaIrregular::Resultado(std::string_view chave) const {
    for (const LinhaCampo& linha : linhas_)
        if (chave == linha.campo->Chave)
            return qobject_cast<QLabel*>(linha.controle);
    return nullptr;
}

void TPaginaIrregular::CriarEntrada() {
    GBEntrada = new QGroupBox(QStringLiteral(" Entrada de Dados "), this);
    CbIncognitaIrregular = new QComboBox(GBEntrada);
    for (const TIncognitaSecao& incognita : Descricao().Incognitas)
        CbIncognitaIrregular->addItem(QString::fromUtf8(incognita.Nome));
    CbIncognitaIrregular->setCurrentIndex(0);
    CbIncognitaIrregular->setStatusTip(QStringLiteral("Incógnita do problema a ser calculada"));
    CBMetodologia = new QComboBox(GBEntrada);
    for (const char* nome : kNomesMetodologia)
        CBMetodologia->addItem(QString::fromUtf8(nome));
    CBMetodologia->setCurrentIndex(0);
    CBMetodologia->setStatusTip(QStringLiteral("Metodologia a ser utilizada para o cálculo da incógnita"));
    BtDefinirRugosidade = new QPushButton(QStringLiteral("&Definir Rugosidades"), GBEntrada);
    BtDefinirRugosidade->setStatusTip(QStringLiteral("Definir rugosidades dos trechos do canal"));

    auto* g = new QGridLayout(GBEntrada);
    g->setVerticalSpacing(4);
    // The lists beside their captions, narrower than their longest entry when the window is small (the open list
    // shows it whole).
    for (QComboBox* lista : {CbIncognitaIrregular, CBMetodologia}) {
        lista->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        lista->setMinimumContentsLength(14);
    }
    g->addWidget(Rotulo("Incógnita do Problema :", GBEntrada), 0, 0);
    g->addWidget(CbIncognitaIrregular, 0, 1, 1, 2);
    int linha = 1;
    for (const char* chave : Descricao().Entradas) {
        const TCampoSecao& campo = *Descricao().Campo(chave);
        auto* edit = new TEditNumero(this);
        ConfigurarCampoNumerico(*edit, kControles, campo);
        edit->setFixedWidth(kLarguraCampo);
        connect(edit, &TEditNumero::Editado, this, &TPaginaIrregular::EdKeyPress);
        QLabel* rotulo = Rotulo(campo.Legenda, GBEntrada);
        g->addWidget(rotulo, linha, 0);
        g->addWidget(edit, linha, 1);
        if (campo.Unidade)
            g->addWidget(Rotulo(campo.Unidade, GBEntrada), linha, 2);
        ++linha;
        linhas_.push_back({&campo, edit, rotulo});
        // A field shown only with one unknown (the single roughness, the widest caption) keeps its room while
        // hidden: the page does not shift when the unknown changes.
        if (campo.SoComIncognita >= 0) {
            g->setColumnMinimumWidth(0, std::max(g->columnMinimumWidth(0), rotulo->sizeHint().width()));
            rotulo->hide();
            edit->hide();
        }
    }
    g->addWidget(Rotulo("Metodologia de Cálculo :", GBEntrada), linha, 0);
    g->addWidget(CBMetodologia, linha++, 1, 1, 2);
    g->addWidget(BtDefinirRugosidade, linha++, 0, 1, 3);
    // The controls the rest of the window and its tests refer to by name.
    EdIVazao = findChild<TEditNumero*>(QStringLiteral("EdIVazao"));
    EdISuperficie = findChild<TEditNumero*>(QStringLiteral("EdISuperficie"));
    EdIAltura = findChild<TEditNumero*>(QStringLiteral("EdIAltura"));
    EdIDeclividade = findChild<TEditNumero*>(QStringLiteral("EdIDeclividade"));
    EdIComprimento = findChild<TEditNumero*>(QStringLiteral("EdIComprimento"));
    EdIRugosidade = findChild<TEditNumero*>(QStringLiteral("EdIRugosidade"));
    for (const LinhaCampo& l : linhas_)
        if (l.controle == EdIRugosidade)
            Label67 = l.rotulo;
    Contexto(CbIncognitaIrregular, 217);
    Contexto(CBMetodologia, 249);
    Contexto(BtDefinirRugosidade, 226);

    connect(CbIncognitaIrregular, &QComboBox::activated, this, &TPaginaIrregular::CbIncognitaIrregularChange);
    connect(CBMetodologia, &QComboBox::activated, this, &TPaginaIrregular::CBMetodologiaChange);
    // Leaving an input field is the edit, as on the regular page: results of other inputs do not stay beside it.
    for (const LinhaCampo& l : linhas_)
        if (l.rotulo && l.controle != EdISuperficie)
            connect(static_cast<TEditNumero*>(l.controle), &TEditNumero::OnExit, this,
                    &TPaginaIrregular::LerCamposDados);
    connect(EdISuperficie, &TEditNumero::OnExit, this, &TPaginaIrregular::EdISuperficieExit);
    connect(EdIAltura, &TEditNumero::OnExit, this, &TPaginaIrregular::EdIAlturaExit);
    connect(BtDefinirRugosidade, &QPushButton::clicked, this, &TPaginaIrregular::BtDefinirRugosidadeClick);
}

void TPaginaIrregular::CriarPontos() {
    GBPontosGrafico = new QGroupBox(QStringLiteral("Pontos do Gráfico"), this);
    EdX = NovoCampo("EdX", 2, "Largura do ponto (X)");
    EdY = NovoCampo("EdY", 2, "Profundidade do ponto (Y), abaixo da extremidade mais baixa; negativa acima dela");
    EdY->SetNegativo(true); // ground above the lower end: a levee, an island, a high overbank
    EdX->setFixedWidth(kLarguraCampoPonto);
    EdY->setFixedWidth(kLarguraCampoPonto);
    // Access keys avoid the menu bar's (P, I, T, A).
    BtInserirPonto = new QPushButton(IconeInserir(), QStringLiteral("I&nserir"), GBPontosGrafico);
    BtInserirPonto->setStatusTip(QStringLiteral("Inserir novo ponto"));
    BtLimpar = new QPushButton(QStringLiteral("&Limpar"), GBPontosGrafico);
    BtLimpar->setStatusTip(QStringLiteral("Excluir todos os pontos"));

    auto* g = new QGridLayout(GBPontosGrafico);
    g->addWidget(Rotulo("Largura :", GBPontosGrafico), 0, 0);
    g->addWidget(EdX, 0, 1);
    g->addWidget(Rotulo("m", GBPontosGrafico), 0, 2);
    g->addWidget(Rotulo("Profundidade :", GBPontosGrafico), 1, 0);
    g->addWidget(EdY, 1, 1);
    g->addWidget(Rotulo("m", GBPontosGrafico), 1, 2);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtInserirPonto);
    botoes->addWidget(BtLimpar);
    g->addLayout(botoes, 2, 0, 1, 3);
    for (QWidget* w : std::initializer_list<QWidget*>{GBPontosGrafico, EdX, EdY, BtInserirPonto, BtLimpar})
        Contexto(w, 226);

    connect(BtInserirPonto, &QPushButton::clicked, this, &TPaginaIrregular::BtInserirPontoClick);
    connect(BtLimpar, &QPushButton::clicked, this, &TPaginaIrregular::BtLimparClick);
}

void TPaginaIrregular::CriarGraficos() {
    PageControl1 = new QTabWidget(this);
    TSSulvo = new QWidget(PageControl1);
    IrregularChart1 = new TGraficoSecaoIrregular(TSSulvo);
    CriarTabela();
    // The chart takes most of the room the window gains, the table the rest.
    auto* lateral = new QVBoxLayout;
    lateral->setSpacing(2);
    lateral->addWidget(TabelaPontos, 1);
    lateral->addWidget(GBPontosGrafico);
    lateral->addWidget(BtImportarPontos);
    auto* l1 = new QHBoxLayout(TSSulvo);
    l1->setContentsMargins(2, 2, 2, 2);
    l1->setSpacing(4);
    l1->addWidget(IrregularChart1, 3);
    l1->addLayout(lateral, 1);
    PageControl1->addTab(TSSulvo, QStringLiteral("Seção Transversal do Canal"));

    // The discharge-depth chart with its legend and the buttons that export its table.
    PainelCurva = new TPainelCurva(ctx_.Dialogos, PageControl1);
    PainelCurva->DefinirCaminhoProjeto(ctx_.CaminhoProjeto);
    IrregularChart2 = PainelCurva->GraficoCurva();
    IrregularChart2->setObjectName(QStringLiteral("IrregularChart2"));
    PageControl1->addTab(PainelCurva, QStringLiteral("Gráfico Vazão X Profundidade"));

    connect(IrregularChart1, &TGraficoSecaoIrregular::PontoClicado, this, &TPaginaIrregular::IrregularSeries1Click);
    connect(IrregularChart1, &TGraficoSecaoIrregular::PontoDuploClicado, this,
            &TPaginaIrregular::IrregularSeries1DblClick);
    connect(IrregularChart1, &TGraficoSecaoIrregular::MenuDoPonto, this, [this](int indice, QPoint posicao) {
        QMenu menu(this);
        AdicionarAcoesMargens(menu, *EditorPontos, Secao(), indice);
        menu.exec(IrregularChart1->mapToGlobal(posicao));
    });
}

void TPaginaIrregular::CriarTabela() {
    TabelaPontos = new TTabelaPontos(TSSulvo);
    TabelaPontos->setObjectName(QStringLiteral("TabelaPontos"));
    TabelaPontos->setModel(EditorPontos->Modelo());
    TabelaPontos->setStatusTip(QStringLiteral("Pontos da seção: Ctrl+V cola um levantamento, Insert insere e Delete "
                                              "exclui pontos; um n digitado vale para todas as linhas selecionadas"));
    // Room for three columns of "-123,45" beside the chart; wider values show when the window grows.
    const int coluna = TabelaPontos->fontMetrics().horizontalAdvance(QStringLiteral("-123,45")) + 8;
    TabelaPontos->setMinimumWidth(3 * coluna + TabelaPontos->fontMetrics().horizontalAdvance(QStringLiteral("999")) +
                                  TabelaPontos->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 12);
    TabelaPontos->setContextMenuPolicy(Qt::CustomContextMenu);
    Contexto(TabelaPontos, 226);
    BtImportarPontos = new QPushButton(QStringLiteral("Importar p&ontos…"), TSSulvo);
    BtImportarPontos->setStatusTip(
        QStringLiteral("Importar os pontos de um levantamento (.csv, .txt, .xlsx, .ods, DXF ou geometria HEC-RAS)"));
    BtImportarPontos->setAutoDefault(true);
    Contexto(BtImportarPontos, 226);

    connect(TabelaPontos, &TTabelaPontos::ColarPedido, this, &TPaginaIrregular::ColarPontos);
    connect(TabelaPontos, &TTabelaPontos::ExcluirPedido, this,
            [this] { EditorPontos->Excluir(TabelaPontos->LinhasSelecionadas()); });
    connect(TabelaPontos, &TTabelaPontos::InserirPedido, this, [this] {
        const QModelIndex atual = TabelaPontos->currentIndex();
        EditorPontos->InserirDepois(atual.isValid() ? atual.row() : 0);
    });
    connect(TabelaPontos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) { IrregularChart1->DestacarPonto(atual.isValid() ? atual.row() : -1); });
    connect(EditorPontos->Modelo(), &QAbstractItemModel::modelReset, this,
            [this] { IrregularChart1->DestacarPonto(-1); });
    connect(TabelaPontos, &QWidget::customContextMenuRequested, this, [this](const QPoint& onde) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Inserir ponto\tInsert"), TabelaPontos, &TTabelaPontos::InserirPedido);
        menu.addAction(QStringLiteral("Excluir pontos\tDelete"), TabelaPontos, &TTabelaPontos::ExcluirPedido);
        menu.addAction(QStringLiteral("Colar levantamento\tCtrl+V"), this,
                       [this] { ColarPontos(QGuiApplication::clipboard()->text()); });
        // Once the menu has gone, or the cell opened would lose its focus to the closing menu.
        menu.addAction(QStringLiteral("Definir n dos intervalos selecionados…"), TabelaPontos,
                       &TTabelaPontos::DefinirNDaSelecao, Qt::QueuedConnection)
            ->setObjectName(QStringLiteral("AcDefinirN"));
        menu.addSeparator();
        AdicionarAcoesMargens(menu, *EditorPontos, Secao(), TabelaPontos->indexAt(onde).row());
        menu.addSeparator();
        // The project's own undo and redo, which the table's edits are steps of.
        for (QAction* acao : ctx_.AcoesHistorico)
            menu.addAction(acao);
        menu.exec(TabelaPontos->viewport()->mapToGlobal(onde));
    });
    connect(BtImportarPontos, &QPushButton::clicked, this, &TPaginaIrregular::ImportarPontosClick);
}

void TPaginaIrregular::CriarResultados() {
    GBResultados = new QGroupBox(QStringLiteral(" Resultados "), this);
    auto* g = new QGridLayout(GBResultados);
    g->setVerticalSpacing(3);
    // Two columns, the first half of the results down the first.
    const auto& resultados = Descricao().Resultados;
    const int porColuna = static_cast<int>(resultados.size() + 1) / 2;
    int k = 0;
    for (const char* chave : resultados) {
        const TCampoSecao& campo = *Descricao().Campo(chave);
        const int linha = k % porColuna, coluna = k / porColuna;
        ++k;
        auto* valor = new QLabel(GBResultados);
        valor->setObjectName(NomeObjeto(ControleDe(kControles, campo), campo));
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        valor->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Wide enough for the longest text, "Maior que altura", in the font of the system.
        valor->setMinimumWidth(valor->fontMetrics().horizontalAdvance(QStringLiteral("Maior que altura")) + 10);
        // And tall enough for a line of it: the lines shown under the results (warnings, the band of n) then make
        // the page taller instead of squeezing the results into unreadable rows.
        valor->setMinimumHeight(valor->fontMetrics().height() + 6);
        // A result can be selected and copied, by mouse and, after Tab, by keyboard.
        valor->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        valor->setFocusPolicy(Qt::StrongFocus);
        QLabel* legenda = Rotulo(campo.Legenda, GBResultados);
        QLabel* unidade = Rotulo(campo.Unidade ? campo.Unidade : "", GBResultados);
        g->addWidget(legenda, linha, coluna * 4);
        g->addWidget(valor, linha, coluna * 4 + 1);
        g->addWidget(unidade, linha, coluna * 4 + 2);
        linhas_.push_back({&campo, valor, nullptr});
        if (campo.Condicao)
            condicionais_.push_back({&campo, {legenda, valor, unidade}});
    }
    // The velocity coefficient of the subdivided section, below the first column, shown only when the
    // subdivision was calculated.
    {
        const TCampoSecao& alfa = *Descricao().Campo("Alfa");
        EdIAlfa = new QLabel(GBResultados);
        EdIAlfa->setObjectName(NomeObjeto(ControleDe(kControles, alfa), alfa));
        EdIAlfa->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        EdIAlfa->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        EdIAlfa->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        LabelAlfa = Rotulo(alfa.Legenda, GBResultados);
        g->addWidget(LabelAlfa, porColuna, 0);
        g->addWidget(EdIAlfa, porColuna, 1);
        // Its row is kept while hidden: the results, and the buttons below them, do not move when it shows.
        for (QWidget* w : std::initializer_list<QWidget*>{EdIAlfa, LabelAlfa}) {
            QSizePolicy politica = w->sizePolicy();
            politica.setRetainSizeWhenHidden(true);
            w->setSizePolicy(politica);
            w->hide();
        }
    }
    EdIArea = findChild<QLabel*>(QStringLiteral("EdIArea"));
    EdIPerimetro = findChild<QLabel*>(QStringLiteral("EdIPerimetro"));
    EdIProfCrit = findChild<QLabel*>(QStringLiteral("EdIProfCrit"));
    EdINFroud = findChild<QLabel*>(QStringLiteral("EdINFroud"));
    EdIRegime = findChild<QLabel*>(QStringLiteral("EdIRegime"));
    EdIVelocidade = findChild<QLabel*>(QStringLiteral("EdIVelocidade"));
    EdIEnergia = findChild<QLabel*>(QStringLiteral("EdIEnergia"));
    EdIMovTerra = findChild<QLabel*>(QStringLiteral("EdIMovTerra"));
    g->setHorizontalSpacing(4);
    g->setColumnMinimumWidth(3, 10);
    g->setColumnStretch(3, 1);
    // What the calculation noticed, and the unknown with the tables' band of n: in the notes' band.
    LabelAvisos = new QLabel(this);
    LabelAvisos->setObjectName(QStringLiteral("LabelAvisos"));
    LabelFaixaN = new QLabel(this);
    LabelFaixaN->setObjectName(QStringLiteral("LabelFaixaN"));
    for (QLabel* nota : {LabelAvisos, LabelFaixaN}) {
        nota->setWordWrap(true);
        nota->setTextInteractionFlags(Qt::TextSelectableByMouse);
        nota->hide();
    }
}

void TPaginaIrregular::CriarBotoes() {
    BtICalcular = new QPushButton(QStringLiteral("Calc&ular"), this);
    BtICalcular->setStatusTip(QStringLiteral("Calcular"));
    Button2 = new QPushButton(QStringLiteral("A&juda"), this);
    Button2->setStatusTip(QStringLiteral("Ajuda"));
    BtIRelatorio = new QPushButton(QStringLiteral("&Relatório"), this);
    BtIRelatorio->setStatusTip(QStringLiteral("Relatório"));
    Contexto(BtIRelatorio, kContextoRelatorio);
    Button6 = new QPushButton(QStringLiteral("&Fechar"), this);
    Button6->setStatusTip(QStringLiteral("Fechar projeto"));
    // Enter on a focused button presses that button; anywhere else on the page it runs "Calcular".
    for (QPushButton* b : {BtICalcular, Button2, BtIRelatorio, Button6})
        b->setAutoDefault(true);

    connect(BtICalcular, &QPushButton::clicked, this, &TPaginaIrregular::BtICalcularClick);
    connect(Button2, &QPushButton::clicked, this, [this] {
        if (ctx_.MostrarAjuda)
            ctx_.MostrarAjuda(kContextoAjuda);
    });
    connect(BtIRelatorio, &QPushButton::clicked, this, [this] {
        if (ctx_.AbrirRelatorio)
            ctx_.AbrirRelatorio();
    });
    connect(Button6, &QPushButton::clicked, this, [this] {
        if (ctx_.FecharProjeto)
            ctx_.FecharProjeto();
    });
}

std::vector<TEditNumero*> TPaginaIrregular::CamposNumericos() const {
    return {EdX, EdY, EdIVazao, EdIAltura, EdIDeclividade, EdIComprimento, EdIRugosidade, EdISuperficie};
}

const TCalculo* TPaginaIrregular::Calculo() const {
    const TCalculo* c = ctx_.Projeto.Atual();
    return c && c->Irregular() ? c : nullptr;
}

const TSulvoIrregular& TPaginaIrregular::Secao() const {
    static const TSulvoIrregular nenhuma;
    const TCalculo* c = Calculo();
    return c ? *c->Irregular() : nenhuma;
}

void TPaginaIrregular::EditarSecao(const std::string& texto, const std::function<void(TSulvoIrregular&)>& edicao) {
    const TCalculo* c = Calculo();
    if (!c || preenchendo_)
        return;
    TCalculo agora = *c, depois = *c;
    edicao(*depois.Irregular());
    // The right bank is the section's width: an edit of the points may move it.
    const auto& pontos = depois.Irregular()->Pontos;
    if (pontos.size() != agora.Irregular()->Pontos.size() ||
        !std::equal(pontos.begin(), pontos.end(), agora.Irregular()->Pontos.begin(),
                    [](const auto& a, const auto& b) { return a.X == b.X; }))
        depois.LarguraSecao = pontos.size() >= 2 ? pontos.back().X : 0;
    // Choosing again what was chosen changes no input, and costs no result.
    const TSulvoIrregular novaSecao = *depois.Irregular();
    const double largura = depois.LarguraSecao;
    agora.Invalidar();
    depois.Invalidar();
    if (Iguais(agora, depois))
        return;
    ctx_.Projeto.Alterar(c->Id(), texto, [&](TCalculo& calculo) {
        *calculo.Irregular() = novaSecao;
        calculo.LarguraSecao = largura;
    });
    // The results went with the inputs they were computed from, the discharge-depth curves and the solved unknown
    // too.
    LimparResultados();
    IrregularChart2->Limpar();
    MostrarIncognita();
    camposEditados_ = false;
    AtualizarEstados();
}

void TPaginaIrregular::EdKeyPress() {
    // Typing is not yet an edit of the project: leaving the field is. The report no longer matches the fields.
    camposEditados_ = true;
    AtualizarEstados();
}

void TPaginaIrregular::AtualizarEstados() {
    const TCalculo* c = Calculo();
    const auto& s = Secao();
    const int k = s.Incognita;
    const bool comPontos = s.Pontos.size() >= 3;
    // A single coefficient as the unknown needs no interval roughness; any other unknown needs n on every interval.
    const bool nDefinido = comPontos && !PrimeiraRugosidadeInvalida(s.Pontos);
    BtICalcular->setEnabled(c && (k == kIncognitaRugosidade || nDefinido));
    BtIRelatorio->setEnabled(c && c->Calculado && !camposEditados_);
    BtDefinirRugosidade->setEnabled(comPontos && k != kIncognitaRugosidade);
    // "Inserir" places a point between the two banks a width creates.
    BtInserirPonto->setEnabled(LarguraSuperficie > 0 && TemMargens());

    // A disabled "Calcular" says which datum it waits for, in its hint and, the moment it goes grey, in the status
    // bar.
    QString motivo;
    if (!BtICalcular->isEnabled()) {
        if (!c)
            motivo = QStringLiteral("Calcular: nenhum cálculo irregular aberto.");
        else if (!comPontos)
            motivo = QStringLiteral("Calcular: faltam os pontos da seção (pelo menos um entre as margens).");
        else
            motivo = QStringLiteral("Calcular: falta o Coeficiente de Rugosidade (n) dos intervalos; defina-o em "
                                    "\"Definir Rugosidades\" ou na coluna n da tabela de pontos.");
    }
    const QString dica = motivo.isEmpty() ? QStringLiteral("Calcular") : motivo;
    if (BtICalcular->statusTip() == dica)
        return;
    BtICalcular->setStatusTip(dica);
    BtICalcular->setToolTip(motivo);
    // Only a page on screen speaks to the status bar (the window builds its bar after its pages).
    if (!motivo.isEmpty() && isVisible()) {
        QStatusTipEvent evento(motivo);
        QCoreApplication::sendEvent(BtICalcular, &evento);
    }
}

bool TPaginaIrregular::TemMargens() const {
    return Secao().Pontos.size() >= 2;
}

void TPaginaIrregular::RedesenharSecao() {
    IrregularChart1->DefinirSecao(Secao().Pontos);
    IrregularChart1->DefinirMargens(Secao().MargemE, Secao().MargemD);
    IrregularChart1->DefinirRestricoes(Secao().Restricoes);
    MostrarMargens();
}

// ---- Point editor ----

void TPaginaIrregular::EdISuperficieExit() {
    // A new width starts a new section, after the user confirms.
    if (!CarregandoCampos && EdISuperficie->Valor() != LarguraSuperficie)
        BtLimparClick();
    else
        LarguraSuperficie = EdISuperficie->Valor();
}

void TPaginaIrregular::BtLimparClick() {
    if (!ctx_.Dialogos.PerguntarSimNao("Tem certeza que deseja eliminar todos os pontos?")) {
        EdISuperficie->SetValor(LarguraSuperficie);
        return;
    }
    IrregularChart1->LimparSecao();
    IrregularChart2->Limpar();
    IrregularChart1->LimparAgua();
    EdIAltura->clear();
    EdX->clear();
    EdY->clear();
    FDefinirRugosidade->LimparGrade();
    LarguraSuperficie = EdISuperficie->Valor();
    IrregularChart1->DefinirCorLeito(palette().color(QPalette::Window));
    EditarSecao("Nova seção", [largura = LarguraSuperficie](TSulvoIrregular& s) {
        s.Pontos = {{0, 0, 0}, {largura, 0, 0}};
        // A new section: its banks are those of the new survey, the two ends until set.
        s.MargemE.reset();
        s.MargemD.reset();
        s.CotaReferencia.reset(); // typed depths have no elevation
    });
    EditorPontos->Recarregar();
    RedesenharSecao();
}

void TPaginaIrregular::BtInserirPontoClick() {
    if (EdX->text().isEmpty() || EdY->text().isEmpty() || !TemMargens())
        return;
    std::vector<TPontoSecao> pontos = Secao().Pontos;
    const int incognita = CbIncognitaIrregular->currentIndex();
    const double x = EdX->Valor();
    std::size_t indice = 0;
    if (InserirPonto(pontos, x, EdY->Valor(), &indice) == TResultadoInsercao::MaiorQueLargura) {
        ctx_.Dialogos.Mensagem("A largura é maior que a largura total do canal");
        EdX->clear();
    } else {
        EditorPontos->AlterarPontos(std::move(pontos), QStringLiteral("Inserir ponto"), static_cast<int>(indice));
        RedesenharSecao();
    }
    AtualizarEstados();
    if (incognita != kIncognitaProfundidade)
        DesenharNivelAgua();
    EdX->setFocus();
}

void TPaginaIrregular::IrregularSeries1Click(int indice, QPoint posicao) {
    const auto pontos = IrregularChart1->PontosSecao();
    if (indice < 0 || indice >= pontos.size())
        return;
    TabelaPontos->setCurrentIndex(EditorPontos->Modelo()->index(indice, 0));
    TabelaPontos->scrollTo(TabelaPontos->currentIndex());
    const QString texto = QString::fromStdString(TextoDica(pontos[indice].x(), pontos[indice].y(), Separador()));
    Edit1->setText(texto);
    const int largura = std::max(static_cast<int>(std::lround(texto.size() * kLarguraCaractereDica)),
                                 Edit1->fontMetrics().horizontalAdvance(texto) + 8);
    Edit1->resize(largura, Edit1->sizeHint().height());
    // Just above and right of the click, so that the point itself stays visible.
    QPoint local = IrregularChart1->mapTo(this, posicao) + QPoint(8, -Edit1->height() - 4);
    local.setX(std::clamp(local.x(), 0, std::max(0, width() - largura)));
    local.setY(std::max(local.y(), 0));
    Edit1->move(local);
    Edit1->show();
    Edit1->raise();
    Timer1->start();
}

void TPaginaIrregular::Timer1Timer() {
    Edit1->hide();
    Timer1->stop();
}

void TPaginaIrregular::IrregularSeries1DblClick(int indice) {
    FAltPonto->IndicePonto = indice;
    ctx_.Dialogos.ExibirModal(*FAltPonto);
}

void TPaginaIrregular::EdIAlturaExit() {
    DesenharNivelAgua();
}

void TPaginaIrregular::DesenharNivelAgua() {
    DesenharNivelAgua(LarguraSuperficie);
}

void TPaginaIrregular::DesenharNivelAgua(double largura) {
    double menor = 0;
    const auto pontos = IrregularChart1->PontosSecao();
    if (!pontos.isEmpty()) {
        menor = pontos.front().y();
        for (const QPointF& p : pontos)
            menor = std::min(menor, p.y());
    }
    IrregularChart1->DefinirNivelAgua(largura, EdIAltura->Valor() + menor);
}

// ---- Calculation ----

// The unknown's field is an output: read-only on yellow, so that the solved value can still be selected and
// copied.
void TPaginaIrregular::PintarIncognita(TEditNumero* campo, bool incognita) {
    campo->setReadOnly(incognita);
    QPalette paleta = palette();
    if (incognita)
        paleta.setColor(QPalette::Base, QColor(Qt::yellow));
    campo->setPalette(paleta);
}

void TPaginaIrregular::CbIncognitaIrregularChange() {
    const int k = CbIncognitaIrregular->currentIndex();
    ctx_.Projeto.IndIncognita = Posicao(CbIncognitaIrregular);
    // The field the unknown solves is painted as the unknown; one shown only with an unknown shows with it.
    for (const LinhaCampo& linha : linhas_) {
        if (!linha.rotulo)
            continue;
        auto* campo = static_cast<TEditNumero*>(linha.controle);
        if (Descricao().Resolvivel(linha.campo->Chave))
            PintarIncognita(campo, Descricao().Resolve(k, linha.campo->Chave));
        if (linha.campo->SoComIncognita >= 0) {
            linha.rotulo->setVisible(linha.campo->SoComIncognita == k);
            campo->setVisible(linha.campo->SoComIncognita == k);
        }
    }
    EditarSecao("Alterar Incógnita", [k = Posicao(CbIncognitaIrregular)](TSulvoIrregular& s) { s.Incognita = k; });
    AtualizarEstados();
}

void TPaginaIrregular::CBMetodologiaChange() {
    EditarSecao("Alterar Metodologia", [m = Posicao(CBMetodologia)](TSulvoIrregular& s) { s.Metodologia = m; });
    AtualizarEstados();
}

void TPaginaIrregular::BtICalcularClick() {
    if (!Calculo() || AvisarCampoRecusado(this, ctx_.Dialogos))
        return;
    const int incognita = Secao().Incognita;
    const ValorDoCampo valorNaTela = [this](const TCampoSecao& campo) { return Campo(campo.Chave)->Valor(); };
    if (const std::string falha = ValidarEtapa(Descricao(), incognita, EtapaValidacao::Manning, valorNaTela);
        !falha.empty()) {
        ctx_.Dialogos.Mensagem(falha);
        return;
    }
    if (incognita != kIncognitaRugosidade && PrimeiraRugosidadeInvalida(Secao().Pontos))
        ctx_.Dialogos.Mensagem("Existe rugosidade inválida!");

    LerCamposDados();
    const int k = CbIncognitaIrregular->currentIndex();
    // A refused calculation leaves no result beside the inputs.
    const bool calculou = ctx_.Projeto.Calcular(Calculo()->Id(), prompt_, Separador());
    camposEditados_ = false;
    if (!calculou) {
        LimparResultados();
        MostrarIncognita();
        AtualizarEstados();
        return;
    }

    if (k >= 0 && k <= Descricao().MaximoIncognita())
        for (const char* chave : Descricao().Incognitas[static_cast<std::size_t>(k)].Campos)
            Campo(chave)->SetValor(Descricao().Campo(chave)->ValorReal(Secao()));
    MostrarResultados();
    if (k == kIncognitaProfundidade)
        DesenharNivelAgua();
    DesenharCurvaVazao();
    // In the compact arrangement the results are a tab of their own: the one the user asked for comes forward.
    if (arranjo_ != Arranjo::Amplo)
        PageControl1->setCurrentWidget(abaResultados_);
    AtualizarEstados();
}

void TPaginaIrregular::MostrarResultados() {
    const auto& s = Secao();
    const char sep = Separador();
    for (const char* chave : Descricao().Resultados)
        Resultado(chave)->setText(TextoResultado(*Descricao().Campo(chave), s, sep));
    const bool subdivisao = s.ComMetodologia(MetodologiaIrregular::Subdivisao);
    EdIAlfa->setText(subdivisao ? TextoResultado(*Descricao().Campo("Alfa"), s, sep) : QString());
    EdIAlfa->setVisible(subdivisao);
    LabelAlfa->setVisible(subdivisao);
    // Every method at the depth found, the spread's warning with the calculation's own.
    const TCalculo* c = Calculo();
    const TComparacaoMetodos metodos = c ? c->Metodos : TComparacaoMetodos{};
    TabelaMetodos->Mostrar(metodos, s.Metodologia, sep);
    std::vector<std::string> avisos = s.Avisos;
    if (!metodos.Aviso.empty())
        avisos.push_back(metodos.Aviso);
    MostrarAvisos(*LabelAvisos, avisos);
    MostrarFaixaN(*LabelFaixaN, CalcularFaixaN(s), sep);
    MostrarRio();
    MostrarEscavada();
}

void TPaginaIrregular::LimparResultados() {
    for (const char* chave : Descricao().Resultados)
        Resultado(chave)->clear();
    EdIAlfa->clear();
    EdIAlfa->hide();
    LabelAlfa->hide();
    TabelaMetodos->Limpar();
    MostrarAvisos(*LabelAvisos, {});
    MostrarFaixaN(*LabelFaixaN, std::nullopt, Separador());
    if (LabelRio) {
        LabelRio->clear();
        LabelRio->hide();
    }
}

void TPaginaIrregular::DesenharCurvaVazao() {
    IrregularChart2->Limpar();
    const TCalculo* c = Calculo();
    if (!c || !c->Calculado)
        return;
    const TSulvoIrregular& secao = *c->Irregular();
    IrregularChart2->DefinirCurvas(c->Curva);
    if (secao.A > 0)
        IrregularChart2->DefinirPontoCalculado(secao.H, secao.QAlcancada);
}

void TPaginaIrregular::MostrarIncognita() {
    // The unknown's field shows the value solved with the results, and nothing while there are none; the water line
    // of a solved depth goes with it.
    const TCalculo* c = Calculo();
    const int k = Secao().Incognita;
    if (c && c->Calculado)
        return;
    if (k >= 0 && k <= Descricao().MaximoIncognita())
        for (const char* chave : Descricao().Incognitas[static_cast<std::size_t>(k)].Campos)
            if (TEditNumero* campo = Campo(chave))
                campo->clear();
    if (k == kIncognitaProfundidade)
        IrregularChart1->LimparAgua();
}

void TPaginaIrregular::BtDefinirRugosidadeClick() {
    FDefinirRugosidade->Executar();
}

// ---- Project lifecycle ----

void TPaginaIrregular::LimparSeries() {
    IrregularChart1->LimparSecao();
    IrregularChart1->LimparAgua();
    IrregularChart2->Limpar();
    // The section has no banks any more: no point can be inserted until a width creates them.
    LarguraSuperficie = 0;
    EditorPontos->Recarregar();
    AtualizarEstados();
}

void TPaginaIrregular::LerCamposDados() {
    if (!Calculo() || preenchendo_)
        return;
    // The width goes by its own way (a new width is a new section); the other inputs, unknown and method here.
    TSulvoIrregular s = Secao();
    std::string alterado;
    for (const char* chave : Descricao().Entradas) {
        // The unknown's field shows a result, or nothing while there is none: it is never read as an input.
        if (std::string_view(chave) == "S" || Descricao().Resolve(Posicao(CbIncognitaIrregular), chave))
            continue;
        const TCampoSecao& campo = *Descricao().Campo(chave);
        const double antes = campo.ValorReal(s);
        LerCampo(campo, s, *Campo(chave));
        if (alterado.empty() && campo.ValorReal(s) != antes)
            alterado = std::string("Alterar ") + campo.Nome;
    }
    for (auto [valor, caixa, nome] : {std::tuple{&s.Metodologia, CBMetodologia, "Alterar Metodologia"},
                                      std::tuple{&s.Incognita, CbIncognitaIrregular, "Alterar Incógnita"}}) {
        const std::uint8_t escolhido = Posicao(caixa);
        if (alterado.empty() && *valor != escolhido)
            alterado = nome;
        *valor = escolhido;
    }
    if (!alterado.empty())
        EditarSecao(alterado, [&s](TSulvoIrregular& secao) { secao = s; });
}

void TPaginaIrregular::PreencherCamposDados() {
    const TCalculo* c = Calculo();
    if (!c)
        return;
    preenchendo_ = true;
    const auto& s = Secao();
    Selecionar(CbIncognitaIrregular, s.Incognita);
    CbIncognitaIrregularChange();
    // Filling the width is not the user's new width: it starts no new section.
    CarregandoCampos = true;
    for (const char* chave : Descricao().Entradas)
        PreencherCampo(*Campo(chave), *Descricao().Campo(chave), s);
    if (c->LarguraSecao != 0)
        EdISuperficie->SetValor(c->LarguraSecao);
    else
        EdISuperficie->clear();
    CarregandoCampos = false;
    LarguraSuperficie = c->LarguraSecao;
    Selecionar(CBMetodologia, s.Metodologia);
    MostrarEscavada();
    IrregularChart1->DefinirCorLeito(palette().color(QPalette::Window));
    EditorPontos->Recarregar();
    RedesenharSecao();
    IrregularChart2->Limpar();
    if (c->Calculado) {
        MostrarResultados();
        DesenharCurvaVazao();
    } else {
        LimparResultados();
    }
    if (CbIncognitaIrregular->currentIndex() != kIncognitaProfundidade || c->Calculado)
        DesenharNivelAgua();
    MostrarIncognita();
    preenchendo_ = false;
    camposEditados_ = false;
    AtualizarEstados();
}

void TPaginaIrregular::LimparCamposDados() {
    // Nothing of a former project stays in the table.
    EditorPontos->Recarregar();
    RedesenharSecao();
    EdX->clear();
    EdY->clear();
    LimparResultados();
    CarregandoCampos = true;
    for (const char* chave : Descricao().Entradas) {
        Campo(chave)->SetValor(0);
        Campo(chave)->clear();
    }
    CarregandoCampos = false;
    // The width is forgotten with the field, so the next width typed creates the banks again, and no
    // point can be inserted before it has.
    LarguraSuperficie = 0;
    camposEditados_ = false;
    CBMetodologia->setCurrentIndex(0);
    CbIncognitaIrregular->setCurrentIndex(0);
    CbIncognitaIrregularChange();
    AtualizarEstados();
}

void TPaginaIrregular::Ativar() {
    // When the entries or the results are tabs, the window becomes active again after every dialog it opened (a
    // warning of "Calcular", the roughness window): the tab the user is on stays in front.
    if (arranjo_ == Arranjo::Amplo)
        PageControl1->setCurrentWidget(TSSulvo);
}

// ---- Point table ----

void TPaginaIrregular::SecaoAlteradaNaTabela() {
    const auto& pontos = Secao().Pontos;
    // Banks given in the table may have moved the section to the subdivision.
    Selecionar(CBMetodologia, Secao().Metodologia);
    // The right bank is the section's width: a survey, a moved bank or an undo may all change it, and the
    // width field follows so that leaving it does not ask to clear the section.
    CarregandoCampos = true;
    if (pontos.size() >= 2) {
        LarguraSuperficie = pontos.back().X;
        EdISuperficie->SetValor(LarguraSuperficie);
    } else {
        // Back before the first survey of a new project: no width yet.
        LarguraSuperficie = 0;
        EdISuperficie->SetValor(0);
        EdISuperficie->clear();
    }
    CarregandoCampos = false;
    IrregularChart1->DefinirCorLeito(palette().color(QPalette::Window));
    RedesenharSecao();
    if (CbIncognitaIrregular->currentIndex() != kIncognitaProfundidade || !EdIAltura->text().isEmpty())
        DesenharNivelAgua();
    // A survey pasted with its coefficients is ready to calculate; one without them waits for the
    // roughness window, as a point inserted by hand does.
    AtualizarEstados();
}

void TPaginaIrregular::ColarPontos(const QString& texto) {
    const QModelIndex atual = TabelaPontos->currentIndex();
    EditorPontos->Colar(texto, atual.isValid() ? atual.row() : -1, atual.isValid() ? atual.column() : -1);
}

void TPaginaIrregular::ImportarPontosClick() {
    OpcoesArquivo opcoes;
    opcoes.titulo = "Importar pontos";
    opcoes.filtro = kFiltroLevantamentos;
    // Beside the project; a project never saved leaves the dialog in the folder last used.
    if (const std::string projeto = ctx_.CaminhoProjeto ? ctx_.CaminhoProjeto() : std::string(); !projeto.empty())
        opcoes.pasta = std::filesystem::path(projeto).parent_path().string();
    const auto caminho = ctx_.Dialogos.AbrirArquivo(opcoes);
    if (!caminho)
        return;
    // Surveys are kilobytes; a file of hundreds of megabytes (or a device) is not one and is not read into memory.
    std::error_code erroTamanho;
    if (std::filesystem::file_size(*caminho, erroTamanho) > kMaximoArquivoLevantamento && !erroTamanho) {
        ctx_.Dialogos.Mensagem("Arquivo recusado (" + *caminho + "): grande demais para um levantamento.");
        return;
    }
    std::ifstream arquivo(*caminho, std::ios::binary);
    std::string conteudo((std::istreambuf_iterator<char>(arquivo)), std::istreambuf_iterator<char>());
    if (!arquivo && !arquivo.eof()) {
        ctx_.Dialogos.Mensagem("Não foi possível ler o arquivo " + *caminho + ".");
        return;
    }
    // Workbooks, drawings and HEC-RAS geometries become survey text; a section that came with its banks is
    // computed by subdivision, as HEC-RAS computes it.
    try {
        const auto lida = LerArquivoDeLevantamento(*caminho, conteudo, ctx_.Dialogos);
        if (lida)
            EditorPontos->Importar(*lida);
    } catch (const std::bad_alloc&) {
        // The survey rules ran out of memory before changing a point: the project stays as it was.
        ctx_.Dialogos.Mensagem("Arquivo recusado (" + *caminho +
                               "): a leitura pediu mais memória do que há. Nenhum ponto foi importado.");
    }
}

// Enter in a field (or on a list) of the page runs "Calcular", as a click on it would; a focused button
// presses itself, and the point table moves down instead.
void TPaginaIrregular::keyPressEvent(QKeyEvent* evento) {
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && BtICalcular->isEnabled()) {
        evento->accept();
        BtICalcular->click();
        return;
    }
    QWidget::keyPressEvent(evento);
}

QString TPaginaIrregular::TextoIncognita() const {
    return CbIncognitaIrregular->currentText();
}

QSize TPaginaIrregular::TamanhoGraficoSecao() const {
    return IrregularChart1->size();
}

QString TPaginaIrregular::TextoMetodologia() const {
    return CBMetodologia->currentText();
}

} // namespace sulvo
