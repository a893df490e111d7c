#include "ui/principal/Principal.h"

#include "controls/Arranjo.h"
#include "controls/TextoQt.h"
#include "ui/canal/PaginaCanal.h"

#include "common/Pastas.h"
#include "controls/EditNumero.h"
#include "controls/NomesObjetos.h"
#include "controls/RegionalJanela.h"
#include "engine/Descricao.h"
#include "project/DialogService.h"
#include "project/IniFile.h"
#include "project/ListaRecentes.h"
#include "roughness/FRugosidade.h"
#include "ui/dimensionar/FDimensionar.h"
#include "ui/irregular/GraficoCurva.h"
#include "ui/irregular/GraficoIrregular.h"
#include "ui/irregular/PaginaIrregular.h"
#include "ui/periferia/Ajuda.h"
#include "ui/periferia/Internet.h"
#include "ui/periferia/SplashSulvo.h"
#include "ui/principal/FIdentProjeto.h"
#include "ui/principal/Icones.h"
#include "ui/principal/SinalTermino.h"
#include "ui/regular/GraficoRegular.h"
#include "ui/regular/PaginaRegular.h"
#include "ui/relatorio/FRelatorio.h"
#include "ui/verificacao/QuadroVerificacao.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDockWidget>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSessionManager>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>
#include <utility>

namespace fs = std::filesystem;

namespace sulvo {
namespace {

const char* const kSecaoPrincipal = "PRINCIPAL";
const char* const kTituloPrograma = "Sulvo";
const char* const kNomeDefault = "PROJETO.SVO";
const char* const kFiltroProjeto = "*.svo";
const char* const kExtensaoProjeto = "svo";

QAction* Acao(QObject* dono, const char* nome, const QString& texto, const QString& dica) {
    auto* acao = new QAction(texto, dono);
    acao->setObjectName(QString::fromLatin1(nome));
    acao->setStatusTip(dica);
    return acao;
}

} // namespace

TFPrincipal::TFPrincipal(IDialogService& dialogos, fs::path pastaInstalacao, IAjuda* ajuda, QWidget* parent)
    : QMainWindow(parent), GerenteSys1(dialogos), dialogos_(dialogos), dialogosPaginas_(dialogos),
      prompt_(dialogosPaginas_), pastaInstalacao_(fs::absolute(std::move(pastaInstalacao))), ajuda_(ajuda) {
    setObjectName(QStringLiteral("FPrincipal"));
    setProperty("helpContext", kContextoAjuda);
    // A sizeable frame: the pages and their charts take the room the window is given.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(Icone(TIcone::Aplicacao));
    setContextMenuPolicy(Qt::NoContextMenu);
    if (!TEditNumero::ServicoDialogosPadrao())
        TEditNumero::DefinirServicoDialogosPadrao(&dialogos_);

    // The document tells the window of every change: the list, the Edit menu and the caption follow it.
    Projeto.AoAlterar = [this](std::uint64_t) {
        PrepararSecoes();
        AtualizarLista();
    };
    Projeto.AoMudarEstado = [this] { AtualizarEstado(); };

    if (!ajuda_) {
        ajudaPropria_ = std::make_unique<TAjudaViewer>(Q(pastaInstalacao_.string()));
        ajuda_ = ajudaPropria_.get();
    }
    internet_ = std::make_unique<TInternet>(dialogos_);

    GerenteSys1.TituloPrograma = kTituloPrograma;
    GerenteSys1.NomeDefault = kNomeDefault;
    GerenteSys1.DefinirDocumento(Projeto);
    for (OpcoesArquivo* dialogo : {&GerenteSys1.OpenDialog, &GerenteSys1.SaveDialog}) {
        dialogo->filtro = kFiltroProjeto;
        dialogo->extensaoPadrao = kExtensaoProjeto;
    }
    GerenteSys1.OnZerarVariaveis = [this](TGerenteSys&) { GerenteSys1ZerarVariaveis(); };
    GerenteSys1.OnLerArquivo = [this](TGerenteSys&, bool& LeuCerto) { GerenteSys1LerArquivo(LeuCerto); };
    GerenteSys1.OnEscreverArquivo = [this](TGerenteSys&) { GerenteSys1EscreverArquivo(); };
    GerenteSys1.OnAbilitarCampos = [this](TGerenteSys&) { GerenteSys1AbilitarCampos(); };
    GerenteSys1.OnDesabilitarCampos = [this](TGerenteSys&) { GerenteSys1DesabilitarCampos(); };
    GerenteSys1.OnPreencherCamposDados = [this](TGerenteSys&) { GerenteSys1PreencherCamposDados(); };
    GerenteSys1.OnLimparCamposDados = [this](TGerenteSys&) { GerenteSys1LimparCamposDados(); };
    GerenteSys1.OnTitulo = [this](const std::string& caption) {
        tituloBase_ = Q(caption);
        AtualizarTrava(caption);
        AtualizarEstado();
    };

    // The roughness tables serve both pages, so the dialog exists before them; its tables lie in the
    // installation folder whatever the working folder is.
    FRugosidade = new TFRugosidade(dialogos_, this);
    FRugosidade->setObjectName(QStringLiteral("FRugosidade"));
    FRugosidade->DefinirPasta(pastaInstalacao_.string());
    connect(FRugosidade, &TFRugosidade::PedirAjuda, this, &TFPrincipal::MostrarAjuda);

    CriarMenu();
    CriarMenuTrocas();
    CriarBarras();
    CriarPaginas();
    CriarBarraDeStatus();

    // The dialog edits the identification in place; the window makes that one step of the history when it closes.
    // "&Ok" is one step of the project's history, when it changes anything.
    FIdentProjeto = new TFIdentProjeto([this] { return Projeto.ID; },
                                       [this](const TIDProjeto& novo) {
                                           const TIDProjeto& agora = Projeto.ID;
                                           if (agora.Nome != novo.Nome || agora.Empresa != novo.Empresa ||
                                               agora.Local != novo.Local || agora.Estado != novo.Estado ||
                                               agora.Tecnico != novo.Tecnico || agora.Data != novo.Data)
                                               Projeto.AlterarIdentificacao(novo);
                                       },
                                       [] {}, this);
    FIdentProjeto->setProperty("helpContext", TFIdentProjeto::kContextoAjuda);
    connect(FIdentProjeto, &TFIdentProjeto::PedirAjuda, this, &TFPrincipal::MostrarAjuda);
    // F1 anywhere in the program asks for the topic of the focused control.
    InstalarTeclaAjuda(*ajuda_, this);

    FormCreate();

    // The client area opens at 782 x 524 under the menu bar, or as much of it as the screen holds with the frame.
    // The least size is what the pages' layouts need, worked out from their content.
    AjustarAoMonitor(QSize(782 + DockCalculos->sizeHint().width(), 524 + menuBar()->sizeHint().height()));
    qApp->installEventFilter(this);
    NomearControles();

    // Told to stop (a kill, the terminal closing) or asked by the session manager to save the work before the
    // user logs out: a recovery copy is written at once, then the window asks as when it is closed. Logging out
    // goes on only if the window closed.
    connect(&TSinalTermino::Instancia(), &TSinalTermino::Recebido, this, [this](int) { PedidoDeEncerramento(true); });
#ifndef QT_NO_SESSIONMANAGER
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& sessao) {
        PedidoDeEncerramento(false);
        if (isVisible() && sessao.allowsInteraction()) {
            if (!close())
                sessao.cancel();
            sessao.release();
        }
    });
#endif
}

void TFPrincipal::NomearControles() {
    NomearObjetos("Projeto1 Novo1 Abrir1 Salvar1 SalvarComo1 Fechar ConfigurarImpressora1 Sair1 IdentificaodoProjeto1 "
                  "TipodeCanais1 Regulares1 Triangulares1 Trapezoidais1 Retangulares1 Circulares1 Irregular1 Editar1 "
                  "Desfazer1 Refazer1 Calculos1 NovoCalculo1 MudarTipo1 DuplicarCalculo1 RenomearCalculo1 "
                  "ExcluirCalculo1 MoverAcima1 MoverAbaixo1 RelatorioProjeto1 Ajuda1 Contedo1 ObterAjudaSobre1 "
                  "SobreoSulvo1 ToolBarProjeto ToolbarTiposCanais Toolbar971 Toolbar972 Toolbar976 TBNovo TBAbrir "
                  "TBSalvar TBFechar IdentificacaoProjeto TBTri TBTra TBRet TBCir TBIre ToolbarButton972 TBSobre "
                  "ToolbarButton975 Panel2 Notebook1 Image1 DockCalculos ListaCalculos PaginaRegular PaginaIrregular "
                  "PainelDica PainelRelogio Timer2 FIdentProjeto FRugosidade TimerRecuperacao",
                  {Projeto1,
                   Novo1,
                   Abrir1,
                   Salvar1,
                   SalvarComo1,
                   Fechar,
                   ConfigurarImpressora1,
                   Sair1,
                   IdentificaodoProjeto1,
                   TipodeCanais1,
                   Regulares1,
                   Triangulares1,
                   Trapezoidais1,
                   Retangulares1,
                   Circulares1,
                   Irregular1,
                   Editar1,
                   Desfazer1,
                   Refazer1,
                   Calculos1,
                   NovoCalculo1,
                   MudarTipo1,
                   DuplicarCalculo1,
                   RenomearCalculo1,
                   ExcluirCalculo1,
                   MoverAcima1,
                   MoverAbaixo1,
                   RelatorioProjeto1,
                   Ajuda1,
                   Contedo1,
                   ObterAjudaSobre1,
                   SobreoSulvo1,
                   ToolBarProjeto,
                   ToolbarTiposCanais,
                   Toolbar971,
                   Toolbar972,
                   Toolbar976,
                   TBNovo,
                   TBAbrir,
                   TBSalvar,
                   TBFechar,
                   IdentificacaoProjeto,
                   TBTri,
                   TBTra,
                   TBRet,
                   TBCir,
                   TBIre,
                   ToolbarButton972,
                   TBSobre,
                   ToolbarButton975,
                   Panel2,
                   Notebook1,
                   Image1,
                   DockCalculos,
                   ListaCalculos,
                   PaginaRegular,
                   PaginaIrregular,
                   PainelDica,
                   PainelRelogio,
                   Timer2,
                   FIdentProjeto,
                   FRugosidade,
                   TimerRecuperacao});
}

void TFPrincipal::AjustarAoMonitor(QSize inicial) {
    QScreen* tela = QGuiApplication::primaryScreen();
    if (!tela) {
        resize(inicial);
        return;
    }
    const QRect area = tela->availableGeometry();
    // Without a window on screen yet the frame is unknown: a title bar and borders as most desktops draw them.
    const QMargins moldura(8, 32, 8, 8);
    const QSize cabe = area.size().shrunkBy(moldura);
    // The least size is what the pages' content needs in their narrowest arrangement; where the screen is smaller,
    // as much as it holds, and the pages scroll.
    for (Arranjo arranjo : kArranjos) {
        const auto k = static_cast<std::size_t>(arranjo);
        PaginaRegular->Dispor(arranjo);
        PaginaIrregular->Dispor(arranjo);
        AssentarLayouts(Panel2);
        minimoRegular_[k] = PaginaRegular->minimumSizeHint();
        minimoIrregular_[k] = PaginaIrregular->minimumSizeHint();
    }
    const QMargins margens = Panel2->contentsMargins() + Panel2->layout()->contentsMargins();
    const int borda = 2 * Notebook1->frameWidth();
    molduraPaginas_ = QSize(margens.left() + margens.right() + borda, margens.top() + margens.bottom() + borda);
    auto* rolagem = static_cast<QScrollArea*>(centralWidget());
    QSize conteudo = Panel2->minimumSizeHint();
    rolagem->setMinimumSize(conteudo);
    QSize excesso = (minimumSizeHint() - cabe).expandedTo(QSize(0, 0));
    // A page that scrolls one way must not scroll the other for want of the room its scroll bar takes.
    const int barra = rolagem->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (excesso.height() > 0 && excesso.width() == 0)
        conteudo.rwidth() += barra;
    if (excesso.width() > 0 && excesso.height() == 0)
        conteudo.rheight() += barra;
    rolagem->setMinimumSize(conteudo);
    excesso = (minimumSizeHint() - cabe).expandedTo(QSize(0, 0));
    rolagem->setMinimumSize((conteudo - excesso).expandedTo(QSize(0, 0)));
    resize(inicial.boundedTo(cabe).expandedTo(minimumSizeHint()));
    move(area.center() - rect().center());
    DisporPaginas();
}

void TFPrincipal::DisporPaginas() {
    const QSize sala = static_cast<QScrollArea*>(centralWidget())->maximumViewportSize() - molduraPaginas_;
    auto escolher = [&sala](const std::array<QSize, 3>& minimos) {
        for (Arranjo arranjo : kArranjos) {
            const QSize m = minimos[static_cast<std::size_t>(arranjo)];
            if (m.width() <= sala.width() && m.height() <= sala.height())
                return arranjo;
        }
        return Arranjo::Estreito;
    };
    // A group moved to another place loses the focus of the field being typed in; it goes back there when the field
    // is still in sight.
    const QPointer<QWidget> foco = QApplication::focusWidget();
    PaginaRegular->Dispor(escolher(minimoRegular_));
    PaginaIrregular->Dispor(escolher(minimoIrregular_));
    if (foco && foco->isVisible() && QApplication::focusWidget() != foco)
        foco->setFocus(Qt::OtherFocusReason);
}

TFPrincipal::~TFPrincipal() {
    if (TEditNumero::ServicoDialogosPadrao() == &dialogos_)
        TEditNumero::DefinirServicoDialogosPadrao(nullptr);
    // The pages, their tables and charts read the sections this window holds as members: they go first, while the
    // sections still exist (QWidget would delete them only after the members, and a table hidden on the way asks
    // its model for the points).
    delete PaginaIrregular;
    delete PaginaRegular;
}

char TFPrincipal::SeparadorDecimalRegional() {
    return RegionalJanela().Decimal();
}

char TFPrincipal::SeparadorDataRegional() {
    return RegionalJanela().SeparadorData;
}

void TFPrincipal::CriarMenu() {
    QMenuBar* barra = menuBar();

    Projeto1 = barra->addMenu(QStringLiteral("&Projeto"));
    Projeto1->setObjectName(QStringLiteral("Projeto1"));
    Projeto1->menuAction()->setStatusTip(QStringLiteral("Menu Projeto"));
    Novo1 = Acao(this, "Novo1", QStringLiteral("&Novo"), QStringLiteral("Cria um novo projeto"));
    // The desktop's keys beside the ones Sulvo always had.
    Novo1->setShortcuts({QKeySequence(Qt::Key_F2), QKeySequence::New});
    Abrir1 = Acao(this, "Abrir1", QStringLiteral("&Abrir ..."), QStringLiteral("Abre um projeto gravado em disco"));
    Abrir1->setShortcuts({QKeySequence(Qt::Key_F3), QKeySequence::Open});
    Salvar1 = Acao(this, "Salvar1", QStringLiteral("&Salvar"), QStringLiteral("Salva o projeto atual"));
    Salvar1->setShortcut(QKeySequence::Save);
    SalvarComo1 = Acao(this, "SalvarComo1", QStringLiteral("Salvar &Como ..."),
                       QStringLiteral("Salva o projeto atual com outro nome"));
    SalvarComo1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    Fechar = Acao(this, "Fechar", QStringLiteral("&Fechar"), QStringLiteral("Fecha o projeto atual"));
    ConfigurarImpressora1 = Acao(this, "ConfigurarImpressora1", QStringLiteral("Configurar &Impressora"),
                                 QStringLiteral("Permite configurar a impressora"));
    Sair1 = Acao(this, "Sair1", QStringLiteral("Sai&r"), QStringLiteral("Finaliza o Sulvo"));
    Projeto1->addActions({Novo1, Abrir1, Salvar1, SalvarComo1, Fechar});
    Projeto1->addSeparator();
    Projeto1->addAction(ConfigurarImpressora1);
    Projeto1->addSeparator();
    for (int n = 1; n <= 4; ++n) {
        QAction* entrada = Acao(this, "", QStringLiteral("&%1/ ").arg(n), QString());
        entrada->setObjectName(QStringLiteral("proj%1").arg(n));
        entrada->setData(n);
        connect(entrada, &QAction::triggered, this, [this, n] { proj1Click(n); });
        Projeto1->addAction(entrada);
        proj[n - 1] = entrada;
    }
    Projeto1->addSeparator();
    Projeto1->addAction(Sair1);

    Editar1 = barra->addMenu(QStringLiteral("&Editar"));
    Editar1->setObjectName(QStringLiteral("Editar1"));
    Editar1->menuAction()->setStatusTip(QStringLiteral("Menu Editar"));
    Desfazer1 =
        Acao(this, "Desfazer1", QStringLiteral("&Desfazer"), QStringLiteral("Desfaz a última alteração do projeto"));
    Desfazer1->setShortcut(QKeySequence::Undo);
    Refazer1 = Acao(this, "Refazer1", QStringLiteral("&Refazer"), QStringLiteral("Refaz a alteração desfeita"));
    Refazer1->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    Editar1->addActions({Desfazer1, Refazer1});
    connect(Desfazer1, &QAction::triggered, this, &TFPrincipal::Desfazer1Click);
    connect(Refazer1, &QAction::triggered, this, &TFPrincipal::Refazer1Click);

    IdentificaodoProjeto1 = Acao(this, "IdentificaodoProjeto1", QStringLiteral("&Identificação do Projeto"),
                                 QStringLiteral("Menu Identificação do Projeto"));
    barra->addAction(IdentificaodoProjeto1);

    TipodeCanais1 = barra->addMenu(QStringLiteral("&Tipos de Canais"));
    TipodeCanais1->setObjectName(QStringLiteral("TipodeCanais1"));
    TipodeCanais1->menuAction()->setStatusTip(QStringLiteral("Menu Tipos de Canais"));
    Regulares1 = TipodeCanais1->addMenu(QStringLiteral("&Regulares"));
    Regulares1->setObjectName(QStringLiteral("Regulares1"));
    Regulares1->menuAction()->setStatusTip(QStringLiteral("Canais com seção regular"));
    Triangulares1 = Acao(this, "Triangulares1", QStringLiteral("&Triangulares"),
                         QStringLiteral("Canais com seção transversal do tipo triangular"));
    Trapezoidais1 = Acao(this, "Trapezoidais1", QStringLiteral("Tr&apezoidais"),
                         QStringLiteral("Canais com seção transversal do tipo trapezoidal"));
    Retangulares1 = Acao(this, "Retangulares1", QStringLiteral("&Retangulares"),
                         QStringLiteral("Canais com seção transversal do tipo retangular"));
    Circulares1 = Acao(this, "Circulares1", QStringLiteral("&Circulares"),
                       QStringLiteral("Canais com seção transversal do tipo circular"));
    Regulares1->addActions({Triangulares1, Trapezoidais1, Retangulares1, Circulares1});
    Irregular1 = Acao(this, "Irregular1", QStringLiteral("&Irregulares ou Compostos"),
                      QStringLiteral("Canais com seção irregular"));
    TipodeCanais1->addAction(Irregular1);
    Canal1 = Acao(this, "Canal1", QStringLiteral("Ca&nal ao longo do terreno"),
                  QStringLiteral("O canal inteiro: terreno, trechos, quedas e linha d'água"));
    TipodeCanais1->addAction(Canal1);

    Calculos1 = barra->addMenu(QStringLiteral("&Cálculos"));
    Calculos1->setObjectName(QStringLiteral("Calculos1"));
    Calculos1->menuAction()->setStatusTip(QStringLiteral("Menu Cálculos"));
    NovoCalculo1 = Calculos1->addMenu(QStringLiteral("&Novo cálculo"));
    NovoCalculo1->setObjectName(QStringLiteral("NovoCalculo1"));
    MudarTipo1 = new QMenu(QStringLiteral("&Mudar o tipo para"), this);
    MudarTipo1->setObjectName(QStringLiteral("MudarTipo1"));
    for (int t = 0; t < kTiposCalculo; ++t) {
        const auto tipo = static_cast<TipoCalculo>(t);
        const QString nome = Q(NomeTipoCalculo(tipo));
        QAction* novo = NovoCalculo1->addAction(nome, this, [this, tipo] { NovoCalculo(tipo); });
        novo->setStatusTip(QStringLiteral("Acrescenta ao projeto um cálculo de seção %1").arg(nome.toLower()));
        QAction* mudar = MudarTipo1->addAction(nome, this, [this, tipo] { MudarTipoCalculo(tipo); });
        mudar->setData(t);
        mudar->setStatusTip(QStringLiteral("Muda o cálculo atual para uma seção %1").arg(nome.toLower()));
    }
    DuplicarCalculo1 = Acao(this, "DuplicarCalculo1", QStringLiteral("&Duplicar"),
                            QStringLiteral("Acrescenta uma cópia do cálculo atual"));
    RenomearCalculo1 =
        Acao(this, "RenomearCalculo1", QStringLiteral("&Renomear"), QStringLiteral("Muda o nome do cálculo atual"));
    ExcluirCalculo1 =
        Acao(this, "ExcluirCalculo1", QStringLiteral("&Excluir"), QStringLiteral("Retira o cálculo atual do projeto"));
    MoverAcima1 = Acao(this, "MoverAcima1", QStringLiteral("Mover para &cima"),
                       QStringLiteral("Leva o cálculo atual uma posição acima na lista"));
    MoverAbaixo1 = Acao(this, "MoverAbaixo1", QStringLiteral("Mover para &baixo"),
                        QStringLiteral("Leva o cálculo atual uma posição abaixo na lista"));
    Calculos1->addActions({DuplicarCalculo1, RenomearCalculo1, ExcluirCalculo1});
    Calculos1->addMenu(MudarTipo1);
    Calculos1->addSeparator();
    Calculos1->addActions({MoverAcima1, MoverAbaixo1});
    RelatorioProjeto1 = Acao(this, "RelatorioProjeto1", QStringLiteral("Relatório do &projeto"),
                             QStringLiteral("Relatório de todos os cálculos do projeto"));
    Calculos1->addSeparator();
    Calculos1->addAction(RelatorioProjeto1);
    Dimensionar1 = Acao(this, "Dimensionar1", QStringLiteral("Dimen&sionar..."),
                        QStringLiteral("Procura a seção que conduz a vazão e atende aos critérios de projeto"));
    Calculos1->addAction(Dimensionar1);
    connect(Dimensionar1, &QAction::triggered, this, &TFPrincipal::Dimensionar1Click);
    connect(RelatorioProjeto1, &QAction::triggered, this, &TFPrincipal::RelatorioProjeto1Click);
    connect(DuplicarCalculo1, &QAction::triggered, this, &TFPrincipal::DuplicarCalculoClick);
    connect(RenomearCalculo1, &QAction::triggered, this, &TFPrincipal::RenomearCalculoClick);
    connect(ExcluirCalculo1, &QAction::triggered, this, &TFPrincipal::ExcluirCalculoClick);
    connect(MoverAcima1, &QAction::triggered, this, [this] { MoverCalculo(-1); });
    connect(MoverAbaixo1, &QAction::triggered, this, [this] { MoverCalculo(1); });

    Ajuda1 = barra->addMenu(QStringLiteral("&Ajuda"));
    Ajuda1->setObjectName(QStringLiteral("Ajuda1"));
    Ajuda1->menuAction()->setStatusTip(QStringLiteral("Menu Ajuda"));
    Contedo1 = Acao(this, "Contedo1", QStringLiteral("&Conteúdo"),
                    QStringLiteral("Exibe o conteúdo do sistema de ajuda do Sulvo"));
    ObterAjudaSobre1 = Acao(this, "ObterAjudaSobre1", QStringLiteral("&Obter Ajuda Sobre ..."),
                            QStringLiteral("Obtem ajuda sobre um item específico"));
    SobreoSulvo1 = Acao(this, "SobreoSulvo1", QStringLiteral("&Sobre o Sulvo"),
                        QStringLiteral("Exibe a tela de abertura do Sulvo"));
    Ajuda1->addAction(Contedo1);
    Ajuda1->addSeparator();
    Ajuda1->addAction(ObterAjudaSobre1);
    Ajuda1->addSeparator();
    Ajuda1->addAction(SobreoSulvo1);

    connect(Novo1, &QAction::triggered, this, &TFPrincipal::TBNovoClick);
    connect(Abrir1, &QAction::triggered, this, &TFPrincipal::TBAbrirClick);
    connect(Salvar1, &QAction::triggered, this, &TFPrincipal::TBSalvarClick);
    connect(SalvarComo1, &QAction::triggered, this, &TFPrincipal::SalvarComo1Click);
    connect(Fechar, &QAction::triggered, this, &TFPrincipal::TBFecharClick);
    connect(ConfigurarImpressora1, &QAction::triggered, this, &TFPrincipal::ConfigurarImpressora1Click);
    connect(Sair1, &QAction::triggered, this, &TFPrincipal::Sair1Click);
    connect(IdentificaodoProjeto1, &QAction::triggered, this, &TFPrincipal::IdentificaodoProjeto1Click);
    connect(Triangulares1, &QAction::triggered, this, &TFPrincipal::Triangulares1Click);
    connect(Trapezoidais1, &QAction::triggered, this, &TFPrincipal::Trapezoidais1Click);
    connect(Retangulares1, &QAction::triggered, this, &TFPrincipal::Retangulares1Click);
    connect(Circulares1, &QAction::triggered, this, &TFPrincipal::Circulares1Click);
    connect(Irregular1, &QAction::triggered, this, &TFPrincipal::Irregular1Click);
    connect(Canal1, &QAction::triggered, this, &TFPrincipal::Canal1Click);
    connect(Contedo1, &QAction::triggered, this, &TFPrincipal::Contedo1Click);
    connect(ObterAjudaSobre1, &QAction::triggered, this, &TFPrincipal::ObterAjudaSobre1Click);
    connect(SobreoSulvo1, &QAction::triggered, this, &TFPrincipal::TBSobreClick);

    // The hint line follows the menu highlight, on the bar and inside the menus.
    auto dicaDaAcao = [this](QAction* acao) { ExibirDica(acao ? acao->statusTip() : QString()); };
    connect(barra, &QMenuBar::hovered, this, dicaDaAcao);
    for (QMenu* menu : {Projeto1, Editar1, TipodeCanais1, Regulares1, Calculos1, NovoCalculo1, MudarTipo1, Ajuda1}) {
        connect(menu, &QMenu::hovered, this, dicaDaAcao);
        menu->setToolTipsVisible(false);
    }
}

void TFPrincipal::CriarBarras() {
    auto barra = [this](const char* nome, const QString& titulo) {
        auto* b = new QToolBar(titulo, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setIconSize(QSize(16, 16));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setAllowedAreas(Qt::TopToolBarArea);
        addToolBar(Qt::TopToolBarArea, b);
        return b;
    };
    auto botao = [this](QToolBar* b, const char* nome, TIcone icone, const QString& dica, int largura = 23) {
        QAction* acao = Acao(this, nome, dica, dica);
        acao->setIcon(Icone(icone));
        b->addAction(acao);
        if (QWidget* w = b->widgetForAction(acao)) {
            w->setFixedSize(largura, 22);
            w->installEventFilter(this);
        }
        return acao;
    };

    ToolBarProjeto = barra("ToolBarProjeto", QStringLiteral("Projeto"));
    TBNovo = botao(ToolBarProjeto, "TBNovo", TIcone::Novo, QStringLiteral("Novo projeto"));
    TBAbrir = botao(ToolBarProjeto, "TBAbrir", TIcone::Abrir, QStringLiteral("Abrir projeto"));
    TBSalvar = botao(ToolBarProjeto, "TBSalvar", TIcone::Salvar, QStringLiteral("Salvar projeto"));
    TBFechar = botao(ToolBarProjeto, "TBFechar", TIcone::Fechar, QStringLiteral("Fechar projeto"));
    ToolBarProjeto->addSeparator();
    IdentificacaoProjeto = botao(ToolBarProjeto, "IdentificacaoProjeto", TIcone::Identificacao,
                                 QStringLiteral("Identificação do projeto"));

    ToolbarTiposCanais = barra("ToolbarTiposCanais", QStringLiteral("Tipos de Canais"));
    ToolbarTiposCanais->setProperty("helpContext", 209);
    TBTri = botao(ToolbarTiposCanais, "TBTri", TIcone::Triangular, QStringLiteral("Canal triangular"));
    TBTra = botao(ToolbarTiposCanais, "TBTra", TIcone::Trapezoidal, QStringLiteral("Canal trapezoidal"));
    TBRet = botao(ToolbarTiposCanais, "TBRet", TIcone::Retangular, QStringLiteral("Canal retangular"));
    TBCir = botao(ToolbarTiposCanais, "TBCir", TIcone::Circular, QStringLiteral("Canal circular"));
    ToolbarTiposCanais->addSeparator();
    TBIre = botao(ToolbarTiposCanais, "TBIre", TIcone::Irregular, QStringLiteral("Canal irregular"));

    Toolbar971 = barra("Toolbar971", QString());
    ToolbarButton972 =
        botao(Toolbar971, "ToolbarButton972", TIcone::Impressora, QStringLiteral("Configurar impressora"));
    Toolbar971->addSeparator();
    // The "?" opens the help's contents, as F1 does; "Sobre o Sulvo" stays in the "Ajuda" menu.
    TBSobre = botao(Toolbar971, "TBSobre", TIcone::Sobre, QStringLiteral("Conteúdo da ajuda"));

    Toolbar972 = barra("Toolbar972", QStringLiteral("Saída"));
    ToolbarButton975 = botao(Toolbar972, "ToolbarButton975", TIcone::Sair, QStringLiteral("Sair"));

    Toolbar976 = barra("Toolbar976", QStringLiteral("Internet"));
    const TIcone icones[] = {TIcone::Instituicao, TIcone::Departamento, TIcone::Grupo, TIcone::PaginaSulvo};
    for (int i = 0; i < 4; ++i) {
        const TPaginaInternet& pagina = PaginasInternet()[static_cast<std::size_t>(i)];
        BtPaginas[i] = botao(Toolbar976, pagina.Componente, icones[i], pagina.Dica(), 29);
        BtPaginas[i]->setData(pagina.Tag);
        connect(BtPaginas[i], &QAction::triggered, this, [this, tag = pagina.Tag] { PaginaInternetClick(tag); });
    }
    // The four pages have no address yet that leads anywhere: the bar stays out of sight (and out of the tool bars'
    // menu) until they do.
    Toolbar976->hide();
    Toolbar976->toggleViewAction()->setVisible(false);

    connect(TBNovo, &QAction::triggered, this, &TFPrincipal::TBNovoClick);
    connect(TBAbrir, &QAction::triggered, this, &TFPrincipal::TBAbrirClick);
    connect(TBSalvar, &QAction::triggered, this, &TFPrincipal::TBSalvarClick);
    connect(TBFechar, &QAction::triggered, this, &TFPrincipal::TBFecharClick);
    connect(IdentificacaoProjeto, &QAction::triggered, this, &TFPrincipal::IdentificaodoProjeto1Click);
    connect(TBTri, &QAction::triggered, this, &TFPrincipal::Triangulares1Click);
    connect(TBTra, &QAction::triggered, this, &TFPrincipal::Trapezoidais1Click);
    connect(TBRet, &QAction::triggered, this, &TFPrincipal::Retangulares1Click);
    connect(TBCir, &QAction::triggered, this, &TFPrincipal::Circulares1Click);
    connect(TBIre, &QAction::triggered, this, &TFPrincipal::Irregular1Click);
    connect(ToolbarButton972, &QAction::triggered, this, &TFPrincipal::ConfigurarImpressora1Click);
    connect(TBSobre, &QAction::triggered, this, &TFPrincipal::Contedo1Click);
    connect(ToolbarButton975, &QAction::triggered, this, &TFPrincipal::Sair1Click);
}

void TFPrincipal::CriarPaginas() {
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel2->setLineWidth(1);
    auto* layout = new QVBoxLayout(Panel2);
    layout->setContentsMargins(3, 3, 3, 3);
    Notebook1 = new QStackedWidget(Panel2);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    Notebook1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    layout->addWidget(Notebook1);

    auto* inicial = new QWidget(Notebook1);
    inicial->setObjectName(QStringLiteral("inicial"));
    inicial->setWindowTitle(QStringLiteral("inicial"));
    auto* layoutInicial = new QVBoxLayout(inicial);
    Image1 = new QLabel(inicial);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(FiguraAbertura(QSize(560, 340)));
    Image1->setAlignment(Qt::AlignCenter);
    // The opening figure asks for no room of its own: it is drawn again at the size the page gives it.
    Image1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layoutInicial->addWidget(Image1);
    Notebook1->addWidget(inicial);

    CriarPaginaRegular();
    PaginaRegular->setWindowTitle(QStringLiteral("Regulares"));
    Notebook1->addWidget(PaginaRegular);
    CriarPaginaIrregular();
    PaginaIrregular->setWindowTitle(QStringLiteral("Irregulares"));
    Notebook1->addWidget(PaginaIrregular);
    PaginaCanal = new TPaginaCanal(Projeto, dialogos_, pastaInstalacao_.string(), Notebook1);
    PaginaCanal->setWindowTitle(QStringLiteral("Canal"));
    Notebook1->addWidget(PaginaCanal);
    // Below the pages' least size (a small screen, a large scale) the pages scroll instead of being cut.
    auto* rolagem = new QScrollArea(this);
    rolagem->setObjectName(QStringLiteral("RolagemPaginas"));
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    rolagem->setWidget(Panel2);
    setCentralWidget(rolagem);

    DockCalculos = new QDockWidget(QStringLiteral("Cálculos"), this);
    DockCalculos->setObjectName(QStringLiteral("DockCalculos"));
    DockCalculos->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetClosable);
    DockCalculos->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    ListaCalculos = new QListWidget(DockCalculos);
    ListaCalculos->setObjectName(QStringLiteral("ListaCalculos"));
    ListaCalculos->setStatusTip(QStringLiteral("Cálculos do projeto: clique para abrir, F2 para renomear"));
    ListaCalculos->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
    ListaCalculos->setContextMenuPolicy(Qt::CustomContextMenu);
    // Wide enough for a type's own name with its number and icon, so that the list never shows "Trapez…".
    ListaCalculos->setMinimumWidth(ListaCalculos->fontMetrics().horizontalAdvance(QStringLiteral("Trapezoidal 10")) +
                                   ListaCalculos->iconSize().width() + 24);
    DockCalculos->setWidget(ListaCalculos);
    addDockWidget(Qt::LeftDockWidgetArea, DockCalculos);
    QAction* mostrarLista = DockCalculos->toggleViewAction();
    mostrarLista->setText(QStringLiteral("Mostrar a &lista de cálculos"));
    mostrarLista->setObjectName(QStringLiteral("MostrarCalculos1"));
    Calculos1->addSeparator();
    Calculos1->addAction(mostrarLista);
    CriarDockVerificacao();
    connect(ListaCalculos, &QListWidget::currentRowChanged, this, [this](int linha) {
        if (atualizandoLista_ || linha < 0 || linha >= static_cast<int>(Projeto.Tamanho()))
            return;
        SelecionarCalculo(Projeto.Calculo(static_cast<std::size_t>(linha)).Id());
    });
    connect(ListaCalculos, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (atualizandoLista_)
            return;
        const auto id = item->data(Qt::UserRole).toULongLong();
        const std::string nome = item->text().trimmed().toStdString();
        if (nome.empty()) {
            AtualizarLista();
            return;
        }
        Projeto.Renomear(id, nome);
    });
    connect(ListaCalculos, &QWidget::customContextMenuRequested, this, [this](const QPoint& onde) {
        QMenu menu(this);
        menu.addMenu(NovoCalculo1);
        menu.addActions({DuplicarCalculo1, RenomearCalculo1, ExcluirCalculo1});
        menu.addMenu(MudarTipo1);
        menu.addSeparator();
        menu.addActions({MoverAcima1, MoverAbaixo1});
        menu.exec(ListaCalculos->viewport()->mapToGlobal(onde));
    });
}

void TFPrincipal::CriarPaginaRegular() {
    ContextoPaginaRegular ctx{Projeto, dialogosPaginas_};
    ctx.FRugosidade = FRugosidade;
    ctx.IrParaTipo = [this](int tipo) { NavegarTipo(static_cast<TipoCalculo>(tipo)); };
    PaginaRegular = new TPaginaRegular(std::move(ctx), Notebook1);
    connect(PaginaRegular, &TPaginaRegular::PedirAjuda, this, &TFPrincipal::MostrarAjuda);
    connect(PaginaRegular, &TPaginaRegular::PedirRelatorio, this, &TFPrincipal::BtRelatorioClick);
    connect(PaginaRegular, &TPaginaRegular::FecharProjeto, this, &TFPrincipal::TBFecharClick);
}

void TFPrincipal::CriarPaginaIrregular() {
    ContextoPaginaIrregular ctx{Projeto, dialogosPaginas_};
    ctx.FRugosidade = FRugosidade;
    ctx.AcoesHistorico = {Desfazer1, Refazer1};
    ctx.AbrirRelatorio = [this] { BtIRelatorioClick(); };
    ctx.FecharProjeto = [this] { TBFecharClick(); };
    ctx.MostrarAjuda = [this](int contexto) { MostrarAjuda(contexto); };
    // A project never saved has no file: its path is then the program's folder, where no dialog should start.
    ctx.CaminhoProjeto = [this] {
        return GerenteSys1.NomeProjeto != "\"" + GerenteSys1.NomeDefault + "\"" ? GerenteSys1.PathProjeto
                                                                                : std::string();
    };
    PaginaIrregular = new TPaginaIrregular(std::move(ctx), Notebook1);
}

void TFPrincipal::CriarBarraDeStatus() {
    QStatusBar* barra = statusBar();
    barra->setObjectName(QStringLiteral("StatusBar1"));
    barra->setSizeGripEnabled(false);
    barra->setFixedHeight(22);
    PainelDica = new QLabel(barra);
    PainelDica->setObjectName(QStringLiteral("PainelDica"));
    PainelDica->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PainelDica->setMinimumWidth(0);
    PainelRelogio = new QLabel(barra);
    PainelRelogio->setObjectName(QStringLiteral("PainelRelogio"));
    PainelRelogio->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PainelRelogio->setAlignment(Qt::AlignCenter);
    PainelRelogio->setFixedWidth(100);
    // Panel 0 takes whatever the clock leaves.
    barra->addWidget(PainelDica, 1);
    barra->addPermanentWidget(PainelRelogio);

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(1000);
    connect(Timer2, &QTimer::timeout, this, &TFPrincipal::Timer2Timer);
    Timer2->start();

    TimerRecuperacao = new QTimer(this);
    TimerRecuperacao->setObjectName(QStringLiteral("TimerRecuperacao"));
    TimerRecuperacao->setInterval(TRecuperacao::kIntervaloMs);
    connect(TimerRecuperacao, &QTimer::timeout, this, &TFPrincipal::TimerRecuperacaoTimer);
    TimerRecuperacao->start();
}

void TFPrincipal::FormCreate() {
    CarregandoCampos = false;
    arquivoAjuda_ = pastaInstalacao_ / "Sulvo.hlp";
    // The roughness tables are opened by relative name from here.
    fs::current_path(pastaInstalacao_);
    setWindowTitle(Q(GerenteSys1.TituloPrograma));

    TIniFile ini(ArquivoConfiguracao().string(), SeparadorDecimalRegional());
    GerenteSys1.Recentes = LerRecentes(ini, kSecaoPrincipal);
    AtualizarLegendasRecentes();

    std::string pasta = pastaInstalacao_.string();
    if (pasta.empty() || pasta.back() != '/')
        pasta.push_back('/');
    GerenteSys1.DefinirPastaInstalacao(pasta);
    GerenteSys1.NomeProjeto = GerenteSys1.NomeDefault;
    GerenteSys1.PathProjeto = pasta;
    // The file dialogs start beside the user's projects, never among the program's own files.
    GerenteSys1.DefinirPastasDialogo(
        PastaDocumentos().string(),
        {pastaInstalacao_.string(), PastaDadosUsuario().string(), PastaDoExecutavel().string()});
    recuperacao_ = std::make_unique<TRecuperacao>(
        (PastaDadosUsuario().empty() ? pastaInstalacao_ : PastaDadosUsuario()) / "recuperacao");

    HabilitarCampos(false);
    Notebook1->setCurrentIndex(kPaginaInicial);
}

void TFPrincipal::FormActivate() {
    PaginaIrregular->Ativar();
}

void TFPrincipal::closeEvent(QCloseEvent* evento) {
    ConfirmarEdicao();
    bool fechou = false;
    if (!Executar([&] { return fechou = GerenteSys1.Fechar(); }) || !fechou) {
        evento->ignore();
        return;
    }
    Notebook1->setCurrentIndex(kPaginaInicial);
    DescartarRecuperacao();
    try {
        // Another copy of the program may have stored its own list since this one started: the file is read
        // again and both lists merged, this run's entries in front.
        TIniFile ini(ArquivoConfiguracao().string(), SeparadorDecimalRegional());
        GerenteSys1.Recentes = MesclarRecentes(GerenteSys1.UsadosNestaExecucao(), LerRecentes(ini, kSecaoPrincipal),
                                               GerenteSys1.Recentes, GerenteSys1.Removidos());
        GravarRecentes(ini, kSecaoPrincipal, GerenteSys1.Recentes);
        ini.UpdateFile();
    } catch (const std::exception& e) {
        // The project is closed already; an unwritable settings file costs only the recent list.
        dialogos_.Erro(e.what());
    }
    evento->accept();
}

template <typename F> bool TFPrincipal::Executar(F&& comando) {
    try {
        return comando();
    } catch (const std::exception& e) {
        dialogos_.Erro(e.what());
        return false;
    }
}

void TFPrincipal::HabilitarCampos(bool habilitar) {
    for (QAction* a :
         {Salvar1, SalvarComo1, Fechar, TipodeCanais1->menuAction(), IdentificaodoProjeto1, TBSalvar, TBFechar, TBTra,
          TBTri, TBIre, TBCir, TBRet, IdentificacaoProjeto, Calculos1->menuAction(), Editar1->menuAction()})
        a->setEnabled(habilitar);
    ListaCalculos->setEnabled(habilitar);
    if (!habilitar)
        AtualizarLista();
    // The pages take input only while a project is open.
    PaginaRegular->HabilitarCampos(habilitar);
    PaginaIrregular->setEnabled(habilitar);
}

void TFPrincipal::AposFalhaAoAbrir() {
    if (GerenteSys1.Aberto())
        return;
    GerenteSys1DesabilitarCampos();
    Notebook1->setCurrentIndex(kPaginaInicial);
}

// ---- Document manager events ----

void TFPrincipal::GerenteSys1ZerarVariaveis() {
    Projeto.Zerar(SeparadorDataRegional());
    copiaRestaurada_.reset(); // another project takes the window: the copy is no longer its own
    // STri1 ... SCir3, then the irregular section, water and both discharge curves.
    PaginaRegular->LimparSeries();
    PaginaIrregular->LimparSeries();
    PaginaCanal->Atualizar();
}

void TFPrincipal::GerenteSys1AbilitarCampos() {
    HabilitarCampos(true);
}

void TFPrincipal::GerenteSys1DesabilitarCampos() {
    tituloBase_ = Q(GerenteSys1.TituloPrograma);
    HabilitarCampos(false);
    AtualizarEstado();
}

void TFPrincipal::ConfirmarEdicao() {
    const TCalculo* c = Projeto.Atual();
    if (!c || !GerenteSys1.Aberto())
        return;
    if (Regular(c->Tipo()))
        PaginaRegular->ConfirmarEdicao();
    else
        PaginaIrregular->ConfirmarEdicao();
}

// The project just read goes into the window: its current calculation on its page. Results on file are those of
// the inputs saved beside them; they are computed again, without a single box, so that the charts, the methods table
// and the report are there as after "Calcular". A problem that fails shows what was saved.
void TFPrincipal::GerenteSys1PreencherCamposDados() {
    CarregandoCampos = true;
    PrepararSecoes();
    {
        TDialogosSilenciaveis::Silencio silencio(dialogosPaginas_);
        Projeto.RecalcularSemPerguntas(SeparadorDecimalRegional());
    }
    if (Projeto.Tamanho() == 0)
        Projeto.Carregar(TCalculo(TipoCalculo::Triangular, Projeto.NomeNovo(TipoCalculo::Triangular)));
    PrepararSecoes();
    CarregandoCampos = false;
    MostrarCalculoAtual();
    PaginaCanal->Atualizar();
}

void TFPrincipal::GerenteSys1LimparCamposDados() {
    CarregandoCampos = true;
    // Results and fields emptied, the triangle with "Vazão" shown again.
    PaginaRegular->LimparCamposDados();
    // The point fields, results and fields emptied, "Calcular" off, "Convencional" and "Vazão".
    PaginaIrregular->LimparCamposDados();
    CarregandoCampos = false;
}

void TFPrincipal::GerenteSys1LerArquivo(bool& LeuCerto) {
    LerArquivoProjeto(GerenteSys1.PathProjeto, Projeto, LeuCerto);
}

void TFPrincipal::GerenteSys1EscreverArquivo() {
    EscreverArquivoProjeto(GerenteSys1.PathProjeto, Projeto, SeparadorDecimalRegional());
    // The restored work is in a file of the user's now.
    if (copiaRestaurada_)
        TRecuperacao::Descartar(*std::exchange(copiaRestaurada_, std::nullopt));
}

void TFPrincipal::PrepararSecoes() {
    Projeto.PrepararSecoes(prompt_, SeparadorDecimalRegional());
}

// ---- Calculations ----

void TFPrincipal::MostrarCalculoAtual() {
    const TCalculo* c = Projeto.Atual();
    if (c && GerenteSys1.Aberto()) {
        CarregandoCampos = true;
        if (Regular(c->Tipo())) {
            Notebook1->setCurrentIndex(kPaginaRegulares);
            PaginaRegular->PreencherCamposDados();
        } else {
            Notebook1->setCurrentIndex(kPaginaIrregulares);
            PaginaIrregular->PreencherCamposDados();
        }
        CarregandoCampos = false;
    }
    AtualizarLista();
    AtualizarEstado();
}

void TFPrincipal::AtualizarLista() {
    atualizandoLista_ = true;
    ListaCalculos->clear();
    if (GerenteSys1.Aberto())
        for (std::size_t i = 0; i < Projeto.Tamanho(); ++i) {
            const TCalculo& c = Projeto.Calculo(i);
            auto* item = new QListWidgetItem(Q(c.Nome), ListaCalculos);
            item->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(c.Id()));
            item->setToolTip(QStringLiteral("%1 — seção %2%3")
                                 .arg(Q(c.Nome), Q(NomeTipoCalculo(c.Tipo())).toLower(),
                                      c.Calculado ? QStringLiteral(", calculado") : QString()));
            static constexpr TIcone kIcones[] = {TIcone::Triangular, TIcone::Trapezoidal, TIcone::Retangular,
                                                 TIcone::Circular, TIcone::Irregular};
            item->setIcon(Icone(kIcones[static_cast<int>(c.Tipo())]));
            item->setFlags(item->flags() | Qt::ItemIsEditable);
            if (c.Id() == Projeto.IdAtual())
                ListaCalculos->setCurrentItem(item);
        }
    atualizandoLista_ = false;
}

// The design rules of the current calculation and its check, in a dock the user may move or close.
void TFPrincipal::CriarDockVerificacao() {
    DockVerificacao = new QDockWidget(QString::fromUtf8("Verificação"), this);
    DockVerificacao->setObjectName(QStringLiteral("DockVerificacao"));
    DockVerificacao->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetClosable);
    QuadroVerificacao = new TQuadroVerificacao(Projeto, dialogos_, DockVerificacao);
    QuadroVerificacao->DefinirPasta(pastaInstalacao_.string());
    QuadroVerificacao->AntesDeAlterar = [this] { ConfirmarEdicao(); };
    QuadroVerificacao->DepoisDeAlterar = [this] { MostrarCalculoAtual(); };
    DockVerificacao->setWidget(QuadroVerificacao);
    // Beside the list of calculations, a tab of its own, so the pages keep their width on a small screen; it comes
    // forward when a calculation gets its check.
    addDockWidget(Qt::LeftDockWidgetArea, DockVerificacao);
    tabifyDockWidget(DockCalculos, DockVerificacao);
    DockCalculos->raise();
    QuadroVerificacao->AoVerificar = [this] { DockVerificacao->raise(); };
    QAction* mostrar = DockVerificacao->toggleViewAction();
    mostrar->setText(QString::fromUtf8("Mostrar a &verificação"));
    mostrar->setObjectName(QStringLiteral("MostrarVerificacao1"));
    // The sets' window beside "Dimensionar...", which sizes by them; the dock's switch beside the list's.
    auto* editar = new QAction(QString::fromUtf8("Critérios de pro&jeto…"), this);
    editar->setObjectName(QStringLiteral("CriteriosProjeto1"));
    editar->setStatusTip(QString::fromUtf8("Vê, edita, duplica e cria conjuntos de critérios de projeto"));
    connect(editar, &QAction::triggered, QuadroVerificacao, &TQuadroVerificacao::EditarConjuntos);
    const QList<QAction*> acoes = Calculos1->actions();
    const qsizetype dimensionar = acoes.indexOf(Dimensionar1);
    Calculos1->insertAction(dimensionar >= 0 && dimensionar + 1 < acoes.size() ? acoes[dimensionar + 1] : nullptr,
                            editar);
    Calculos1->addAction(mostrar);
}

void TFPrincipal::AtualizarEstado() {
    // An unsaved project shows the desktop's mark in the caption.
    const QString base = tituloBase_.isEmpty() ? Q(GerenteSys1.TituloPrograma) : tituloBase_;
    setWindowTitle(GerenteSys1.Aberto() && GerenteSys1.Alterado() ? QStringLiteral("*") + base : base);
    const bool aberto = GerenteSys1.Aberto();
    Desfazer1->setEnabled(aberto && Projeto.PodeDesfazer());
    Refazer1->setEnabled(aberto && Projeto.PodeRefazer());
    Desfazer1->setText(Projeto.PodeDesfazer() ? QStringLiteral("&Desfazer: %1").arg(Q(Projeto.TextoDesfazer()))
                                              : QStringLiteral("&Desfazer"));
    Refazer1->setText(Projeto.PodeRefazer() ? QStringLiteral("&Refazer: %1").arg(Q(Projeto.TextoRefazer()))
                                            : QStringLiteral("&Refazer"));
    const TCalculo* c = Projeto.Atual();
    const int i = c ? Projeto.Indice(c->Id()) : -1;
    for (QAction* a : {DuplicarCalculo1, RenomearCalculo1, ExcluirCalculo1, MudarTipo1->menuAction()})
        a->setEnabled(aberto && c);
    MoverAcima1->setEnabled(aberto && i > 0);
    MoverAbaixo1->setEnabled(aberto && i >= 0 && i + 1 < static_cast<int>(Projeto.Tamanho()));
    for (QAction* a : MudarTipo1->actions())
        a->setEnabled(c && a->data().toInt() != static_cast<int>(c->Tipo()));
    if (QuadroVerificacao)
        QuadroVerificacao->Atualizar();
}

void TFPrincipal::NavegarTipo(TipoCalculo tipo) {
    ConfirmarEdicao();
    // The calculation of nothing the menu made for another type, still untouched, goes as it came.
    if (const TCalculo* c = Projeto.Atual(); c && c->Id() == provisorio_ && c->Tipo() != tipo && c->Vazio())
        Projeto.Descartar(provisorio_);
    const int i = Projeto.UltimoDoTipo(tipo);
    std::uint64_t id = 0;
    if (i >= 0) {
        id = Projeto.Calculo(static_cast<std::size_t>(i)).Id();
    } else {
        // A calculation of nothing yet: no step of the history, and nothing to save until it is edited (a file
        // keeps no empty calculation under the name it would be given anyway).
        id = provisorio_ = Projeto.Carregar(TCalculo(tipo, Projeto.NomeNovo(tipo)));
        PrepararSecoes();
    }
    Projeto.Selecionar(id);
    MostrarCalculoAtual();
}

void TFPrincipal::SelecionarCalculo(std::uint64_t id) {
    if (id == Projeto.IdAtual())
        return;
    ConfirmarEdicao();
    Projeto.Selecionar(id);
    MostrarCalculoAtual();
}

void TFPrincipal::NovoCalculo(TipoCalculo tipo) {
    ConfirmarEdicao();
    const TCalculo* atual = Projeto.Atual();
    Projeto.Adicionar(tipo, {}, atual ? Projeto.Indice(atual->Id()) + 1 : -1);
    PrepararSecoes();
    MostrarCalculoAtual();
}

void TFPrincipal::DuplicarCalculoClick() {
    ConfirmarEdicao();
    if (const TCalculo* c = Projeto.Atual())
        Projeto.Duplicar(c->Id());
    MostrarCalculoAtual();
}

void TFPrincipal::RenomearCalculoClick() {
    if (QListWidgetItem* item = ListaCalculos->currentItem()) {
        DockCalculos->show();
        ListaCalculos->editItem(item);
    }
}

void TFPrincipal::ExcluirCalculoClick() {
    const TCalculo* c = Projeto.Atual();
    if (!c || !dialogos_.PerguntarSimNao("Excluir o cálculo \"" + c->Nome + "\" do projeto?"))
        return;
    Projeto.Remover(c->Id());
    if (!Projeto.Atual())
        NavegarTipo(TipoCalculo::Triangular);
    else
        MostrarCalculoAtual();
}

void TFPrincipal::MoverCalculo(int passo) {
    ConfirmarEdicao();
    if (const TCalculo* c = Projeto.Atual())
        Projeto.Mover(c->Id(), Projeto.Indice(c->Id()) + passo);
    AtualizarLista();
    AtualizarEstado();
}

void TFPrincipal::MudarTipoCalculo(TipoCalculo tipo) {
    const TCalculo* c = Projeto.Atual();
    if (!c || c->Tipo() == tipo)
        return;
    ConfirmarEdicao();
    // The user's explicit choice: the values every type shares stay, the others and the results go.
    if (!dialogos_.PerguntarSimNao("Mudar o cálculo \"" + c->Nome + "\" para uma seção " +
                                   QString::fromUtf8(NomeTipoCalculo(tipo)).toLower().toStdString() +
                                   "? A vazão, a profundidade, a declividade e a rugosidade são mantidas; os demais "
                                   "dados e os resultados não."))
        return;
    Projeto.MudarTipo(c->Id(), tipo);
    PrepararSecoes();
    MostrarCalculoAtual();
}

void TFPrincipal::Desfazer1Click() {
    // A field still being edited undoes its own typing first.
    if (auto* campo = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        campo && !campo->isReadOnly() && campo->isUndoAvailable()) {
        campo->undo();
        return;
    }
    ConfirmarEdicao();
    const THistorico::Passo* passo = Projeto.Historico().ProximoDesfazer();
    const bool canal = passo && passo->CanaisAntes;
    Projeto.Desfazer();
    MostrarDepoisDoPasso(canal);
}

void TFPrincipal::Refazer1Click() {
    if (auto* campo = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        campo && !campo->isReadOnly() && campo->isRedoAvailable()) {
        campo->redo();
        return;
    }
    ConfirmarEdicao();
    const THistorico::Passo* passo = Projeto.Historico().ProximoRefazer();
    const bool canal = passo && passo->CanaisDepois;
    Projeto.Refazer();
    MostrarDepoisDoPasso(canal);
}

// A step of a canal shows the canal page; any other, its calculation.
void TFPrincipal::MostrarDepoisDoPasso(bool canal) {
    PrepararSecoes();
    if (canal) {
        PaginaCanal->Atualizar();
        Notebook1->setCurrentIndex(kPaginaCanal);
        AtualizarLista();
        AtualizarEstado();
    } else {
        MostrarCalculoAtual();
    }
}

void TFPrincipal::EditarIdentificacao() {
    dialogos_.ExibirModal(*FIdentProjeto);
}

// ---- Commands ----

void TFPrincipal::TBNovoClick() {
    ConfirmarEdicao();
    if (!Executar([this] { return GerenteSys1.Novo(); }))
        return;
    Notebook1->setCurrentIndex(kPaginaInicial);
    EditarIdentificacao();
    NavegarTipo(TipoCalculo::Triangular);
}

void TFPrincipal::TBAbrirClick() {
    ConfirmarEdicao();
    if (!Executar([this] { return GerenteSys1.Abrir(); })) {
        AposFalhaAoAbrir();
        return;
    }
    AtualizarLegendasRecentes();
    ConfirmarProjetoTravado();
}

// The caption names the open project's file (" ('p.svo')") exactly while there is one to lock.
void TFPrincipal::AtualizarTrava(const std::string& caption) {
    if (caption.find(" ('") == std::string::npos) {
        trava_.Liberar();
        travadoPorOutro_.reset();
        return;
    }
    if (trava_.Trava() == TTravaArquivo::NomeTrava(GerenteSys1.PathProjeto))
        return;
    travadoPorOutro_.reset();
    if (trava_.Travar(GerenteSys1.PathProjeto))
        return;
    // A lock that vanished meanwhile, or none at all (a folder that refuses new files), holds nothing to ask about.
    TDonoTrava dono = TTravaArquivo::Ler(GerenteSys1.PathProjeto);
    if (dono.estado != TDonoTrava::Estado::Livre)
        travadoPorOutro_ = std::move(dono);
}

void TFPrincipal::ConfirmarProjetoTravado() {
    if (!travadoPorOutro_)
        return;
    const TDonoTrava dono = *std::exchange(travadoPorOutro_, std::nullopt);
    const auto somenteLeitura = [this] {
        GerenteSys1.SomenteLeitura = true;
        tituloBase_ += QStringLiteral(" [somente leitura]");
        AtualizarEstado();
    };
    if (dono.estado != TDonoTrava::Estado::Ativa) {
        // A crash left the lock, or it cannot be read: nobody is known to hold the project, but only the user
        // knows that no copy on another machine is working on it.
        const std::string causa = dono.estado == TDonoTrava::Estado::Abandonada
                                      ? "foi deixada por " + dono.Descricao()
                                      : "não pôde ser lida (" + dono.problema + ")";
        switch (dialogos_.PerguntarTresOpcoes("A trava do projeto " + GerenteSys1.PathProjeto + " " + causa +
                                                  ". Tomar a trava e editar o projeto nesta janela?",
                                              "Tomar a trava", "Somente leitura", "Cancelar")) {
        case Resposta::Sim:
            if (!trava_.Travar(GerenteSys1.PathProjeto, true))
                dialogos_.Mensagem("Não foi possível tomar a trava " +
                                   TTravaArquivo::NomeTrava(GerenteSys1.PathProjeto) +
                                   ": o projeto fica somente para leitura.");
            if (trava_.Trava().empty())
                somenteLeitura();
            break;
        case Resposta::Nao:
            somenteLeitura();
            break;
        case Resposta::Cancelar:
            TBFecharClick();
            break;
        }
        return;
    }
    switch (dialogos_.PerguntarTresOpcoes("O projeto " + GerenteSys1.PathProjeto + " já está aberto em outra janela (" +
                                              dono.Descricao() +
                                              "). Abri-lo somente para leitura? Salvar então pedirá outro nome.",
                                          "Somente leitura", "Abrir assim mesmo", "Cancelar")) {
    case Resposta::Sim:
        somenteLeitura();
        break;
    case Resposta::Nao:
        break;
    case Resposta::Cancelar:
        TBFecharClick();
        break;
    }
}

void TFPrincipal::TBSalvarClick() {
    ConfirmarEdicao();
    if (Executar([this] {
            GerenteSys1.Salvar();
            return true;
        }))
        AtualizarLegendasRecentes();
    if (!GerenteSys1.Alterado())
        DescartarRecuperacao();
}

void TFPrincipal::SalvarComo1Click() {
    ConfirmarEdicao();
    if (Executar([this] {
            GerenteSys1.SalvarComo();
            return true;
        }))
        AtualizarLegendasRecentes();
    if (!GerenteSys1.Alterado())
        DescartarRecuperacao();
}

void TFPrincipal::TBFecharClick() {
    ConfirmarEdicao();
    if (!Executar([this] { return GerenteSys1.Fechar(); }))
        return;
    DescartarRecuperacao();
    Notebook1->setCurrentIndex(kPaginaInicial);
    AtualizarLegendasRecentes();
}

void TFPrincipal::proj1Click(int tag) {
    if (tag < 1 || tag > 4)
        return;
    // The entry opened is the list's entry now, not the caption's text.
    AbrirPeloNome(GerenteSys1.Recentes[tag - 1], false);
}

void TFPrincipal::AbrirProjeto(const std::string& arquivo) {
    AbrirPeloNome(arquivo, true);
}

void TFPrincipal::AbrirPeloNome(std::string arquivo, bool avisarFalha) {
    ConfirmarEdicao();
    // The manager keeps a failed open by name to itself; only "Abrir" reports it on its own.
    if (!Executar([&] { return GerenteSys1.AbrirArquivo(arquivo); })) {
        if (avisarFalha && !GerenteSys1.Aberto())
            dialogos_.Erro(MensagemNaoAbriu(arquivo));
        AposFalhaAoAbrir();
        AtualizarLegendasRecentes(); // an entry whose file is gone has left the list
        return;
    }
    AtualizarLegendasRecentes();
    ConfirmarProjetoTravado();
}

void TFPrincipal::IdentificaodoProjeto1Click() {
    ConfirmarEdicao();
    EditarIdentificacao();
}

void TFPrincipal::NavegarRegular(int indice) {
    NavegarTipo(static_cast<TipoCalculo>(indice));
}

void TFPrincipal::Irregular1Click() {
    NavegarTipo(TipoCalculo::Irregular);
}

void TFPrincipal::Canal1Click() {
    ConfirmarEdicao();
    PaginaCanal->Atualizar();
    Notebook1->setCurrentIndex(kPaginaCanal);
}

void TFPrincipal::ConfigurarImpressora1Click() {
    dialogos_.ConfigurarImpressora();
}

void TFPrincipal::Sair1Click() {
    close();
}

void TFPrincipal::Contedo1Click() {
    ajuda_->Conteudo();
}

void TFPrincipal::ObterAjudaSobre1Click() {
    ajuda_->Pesquisar(QString());
}

void TFPrincipal::MostrarAjuda(int contexto) {
    ajuda_->Topico(contexto);
}

void TFPrincipal::TBSobreClick() {
    TFSplashSulvo sobre(Q(pastaInstalacao_.string()), this);
    dialogos_.ExibirModal(sobre);
}

void TFPrincipal::PaginaInternetClick(int tag) {
    internet_->PaginaInternetClick(tag);
}

void TFPrincipal::DefinirNavegador(std::function<bool(const QUrl&)> navegador) {
    internet_ = std::make_unique<TInternet>(dialogos_, std::move(navegador));
}

// ---- Reports ----

void TFPrincipal::ExibirRelatorio(TFRelatorio& relatorio) {
    // The saved report goes beside the project, named after it.
    const fs::path projeto(GerenteSys1.PathProjeto);
    relatorio.DefinirDestino(dialogos_, projeto.parent_path().string(), projeto.stem().string());
    dialogos_.ExibirModal(relatorio);
}

void TFPrincipal::BtRelatorioClick() {
    // A report quotes the current calculation, and only with the results of its inputs.
    const TCalculo* c = Projeto.Atual();
    if (!c || !Regular(c->Tipo()) || !c->Calculado)
        return;
    // Made for this report and gone when it closes, with its chart, drawn as large as the page shows it.
    TFRelatorio relatorio(Q(pastaInstalacao_.string()), this);
    const QSize grafico = PaginaRegular->TamanhoGrafico(static_cast<int>(c->Tipo()));
    const std::optional<TVerificacao> verificacao = VerificacaoDe(*c);
    if (relatorio.GerarRelatorioRegular(c->Secao(), NomeIncognita(*c), IDProjeto, grafico, dialogos_,
                                        verificacao ? &*verificacao : nullptr))
        ExibirRelatorio(relatorio);
}

void TFPrincipal::BtIRelatorioClick() {
    const TCalculo* c = Projeto.Atual();
    if (!c || !c->Irregular() || !c->Calculado)
        return;
    TFRelatorio relatorio(Q(pastaInstalacao_.string()), this);
    const std::optional<TVerificacao> verificacao = VerificacaoDe(*c);
    if (relatorio.GerarRelatorioIrregular(*c->Irregular(), NomeIncognita(*c), NomeMetodologiaDe(*c), IDProjeto,
                                          PaginaIrregular->TamanhoGraficoSecao(), dialogos_, &c->Curva,
                                          verificacao ? &*verificacao : nullptr))
        ExibirRelatorio(relatorio);
}

void TFPrincipal::RelatorioProjeto1Click() {
    ConfirmarEdicao();
    TFRelatorio relatorio(Q(pastaInstalacao_.string()), this);
    // Each calculation's chart is drawn from its own section, as large as the regular page's chart.
    const QSize grafico = PaginaRegular->TamanhoGrafico(kTrapezoidal);
    const bool gerado = relatorio.GerarRelatorioProjeto(Projeto, grafico, NomeIncognita, NomeMetodologiaDe, dialogos_);
    if (gerado)
        ExibirRelatorio(relatorio);
}

void TFPrincipal::Dimensionar1Click() {
    ConfirmarEdicao();
    TFDimensionar janela(dialogos_, pastaInstalacao_.string(), this);
    if (const TCalculo* c = Projeto.Atual())
        janela.Preencher(*c);
    if (dialogos_.ExibirModal(janela) != QDialog::Accepted)
        return;
    const TCalculo* atual = Projeto.Atual();
    if (!janela.CriarCalculo(Projeto, atual ? Projeto.Indice(atual->Id()) + 1 : -1))
        return;
    PrepararSecoes();
    MostrarCalculoAtual();
}

void TFPrincipal::AtualizarLegendasRecentes() {
    for (int n = 1; n <= 4; ++n) {
        const QString nome = Q(fs::path(GerenteSys1.Recentes[n - 1]).filename().string());
        QString escapado = nome;
        escapado.replace(u'&', QStringLiteral("&&"));
        proj[n - 1]->setText(QStringLiteral("&%1/ ").arg(n) + escapado);
        // A place of the list with no project yet is no entry of the menu.
        proj[n - 1]->setVisible(!GerenteSys1.Recentes[n - 1].empty());
    }
}

void TFPrincipal::TimerRecuperacaoTimer() {
    try {
        if (!GerenteSys1.Alterado() || !GerenteSys1.Aberto()) {
            // Saved, or closed: nothing is left to recover.
            DescartarRecuperacao();
            return;
        }
        const bool temNome = GerenteSys1.NomeProjeto != "\"" + GerenteSys1.NomeDefault + "\"";
        // What the document holds: a field still being typed in is not yet an edit.
        recuperacao_->Gravar(temNome ? GerenteSys1.PathProjeto : std::string(), [this](const std::string& copia) {
            EscreverArquivoProjeto(copia, Projeto, SeparadorDecimalRegional());
        });
    } catch (const std::exception&) {
        // A copy that cannot be written (a full disk, a read-only home) must not interrupt the work.
    }
}

void TFPrincipal::DescartarRecuperacao() {
    recuperacao_->Remover();
    // Saved, or the user declined it: the restored copy's work is in the file or was given up.
    if (copiaRestaurada_)
        TRecuperacao::Descartar(*std::exchange(copiaRestaurada_, std::nullopt));
}

void TFPrincipal::PedidoDeEncerramento(bool podePerguntar) {
    // The work as it stands goes to disk first: whatever follows (the question, a kill a few seconds later)
    // leaves a copy with the last edit, the field being typed in included.
    ConfirmarEdicao();
    TimerRecuperacaoTimer();
    // A question is asked only where the user can answer it: not over another modal window.
    if (podePerguntar && isVisible() && !QApplication::activeModalWidget())
        close();
}

bool TFPrincipal::OferecerRecuperacao() {
    const std::vector<TRecuperacao::Copia> copias = recuperacao_->Abandonadas();
    for (std::size_t i = 0; i < copias.size(); ++i) {
        const TRecuperacao::Copia& copia = copias[i];
        if (!dialogos_.PerguntarSimNao(TRecuperacao::Pergunta(copia, GerenteSys1.NomeDefault, i, copias.size()))) {
            TRecuperacao::Descartar(copia);
            continue;
        }
        const bool restaurado = Executar([&] { return GerenteSys1.Restaurar(copia.arquivo, copia.pathProjeto); });
        if (!restaurado) {
            TRecuperacao::Descartar(copia);
            AposFalhaAoAbrir();
            continue;
        }
        // The copy's changes are not in the project's file: the history has no saved state to go back to.
        Projeto.MarcarNaoSalvo();
        copiaRestaurada_ = copia;
        // The restored work is copied again at once, as this process's own copy; from then on that copy is the
        // one a crash leaves, and saving or declining the work removes it. The old one is never offered again.
        TimerRecuperacaoTimer();
        if (recuperacao_->TemCopia())
            TRecuperacao::Descartar(*std::exchange(copiaRestaurada_, std::nullopt));
        // The crashed run's lock, or another window's, is the user's to judge as when opening.
        ConfirmarProjetoTravado();
        return true;
    }
    return false;
}

void TFPrincipal::Timer2Timer() {
    PainelRelogio->setText(QTime::currentTime().toString(RegionalJanela().FormatoHora));
}

// ---- Hints ----

void TFPrincipal::ExibirDica(const QString& dica) {
    const qsizetype barra = dica.indexOf(u'|');
    PainelDica->setText(barra < 0 ? dica : dica.mid(barra + 1));
}

QString TFPrincipal::DicaMaisProxima(QWidget* w) const {
    for (; w; w = w->parentWidget()) {
        if (!w->statusTip().isEmpty())
            return w->statusTip();
        if (w == this || w->isWindow())
            break;
    }
    return {};
}

bool TFPrincipal::event(QEvent* evento) {
    switch (evento->type()) {
    case QEvent::StatusTip: {
        const QString dica = static_cast<QStatusTipEvent*>(evento)->tip();
        // An empty tip is sent when the pointer leaves a control or a menu entry: the hint of what lies
        // under the pointer now takes over.
        ExibirDica(dica.isEmpty() ? DicaMaisProxima(QApplication::widgetAt(QCursor::pos())) : dica);
        return true;
    }
    case QEvent::WindowActivate:
        FormActivate();
        break;
    default:
        break;
    }
    return QMainWindow::event(evento);
}

bool TFPrincipal::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::Resize && objeto == centralWidget())
        DisporPaginas();
    if (evento->type() == QEvent::Resize && objeto == Image1 && !Image1->size().isEmpty())
        Image1->setPixmap(
            FiguraAbertura(QSize(560, 340).scaled(Image1->size().boundedTo(QSize(560, 340)), Qt::KeepAspectRatio)));
    if (evento->type() == QEvent::ShortcutOverride && objeto->isWidgetType() &&
        static_cast<QWidget*>(objeto)->window() == this) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // F2 edits the cell or the entry of the list that has the focus, as everywhere on the desktop; the window's
        // F2 ("Novo") is for the rest of the window.
        if (auto* vista = qobject_cast<QAbstractItemView*>(objeto);
            vista && tecla->key() == Qt::Key_F2 && tecla->modifiers() == Qt::NoModifier &&
            (vista->editTriggers() & QAbstractItemView::EditKeyPressed)) {
            evento->accept();
            return true;
        }
        // A field undoes its own typing first; with nothing of its own left, Ctrl+Z undoes the project's last step.
        if (auto* campo = qobject_cast<QLineEdit*>(objeto); campo && !campo->isReadOnly()) {
            const bool desfazer = tecla->matches(QKeySequence::Undo);
            const bool refazer = tecla->matches(QKeySequence::Redo) ||
                                 tecla->keyCombination() == QKeyCombination(Qt::CTRL | Qt::Key_Y) ||
                                 tecla->keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
            if ((desfazer && !campo->isUndoAvailable()) || (refazer && !campo->isRedoAvailable())) {
                evento->ignore();
                return true;
            }
        }
    }
    if (evento->type() == QEvent::ToolTip && objeto->isWidgetType() && static_cast<QWidget*>(objeto)->window() == this)
        return true; // the frame shows its hints in the status bar only
    if (evento->type() == QEvent::Enter && objeto->isWidgetType()) {
        auto* w = static_cast<QWidget*>(objeto);
        // Controls with a hint of their own announce it themselves; the others show their container's.
        if (w->window() == this && w->statusTip().isEmpty())
            ExibirDica(DicaMaisProxima(w));
    }
    return QMainWindow::eventFilter(objeto, evento);
}

} // namespace sulvo
