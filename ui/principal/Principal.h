#pragma once

#include "project/ArquivoProjeto.h"
#include "project/GerenteSys.h"
#include "project/IdentProjeto.h"
#include "project/Projeto.h"
#include "project/Recuperacao.h"
#include "project/TravaArquivo.h"
#include "ui/principal/DialogosSilenciaveis.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QDialog;
class QDockWidget;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QPrinter;
class QStackedWidget;
class QTimer;
class QToolBar;
class QUrl;

namespace sulvo {

class IAjuda;
class IDialogService;
class TFIdentProjeto;
class TFRelatorio;
class TFRugosidade;
class TInternet;
class TPaginaCanal;
class TPaginaIrregular;
class TPaginaRegular;
class TQuadroVerificacao;

// The main window: menu bar, the toolbar row, the three-page work area ("inicial", "Regulares",
// "Irregulares") and the status bar with the hint line and the clock. It owns the models of the open
// project for the whole run and the document manager that runs new, open, save and close on them.
class TFPrincipal : public QMainWindow {
    Q_OBJECT
public:
    // `pastaInstalacao` holds "Sulvo.ini", the roughness tables and the help file, and becomes the
    // working folder; if it cannot be made so, std::filesystem::filesystem_error leaves the constructor.
    // Without `ajuda` the window opens "Sulvo.hlp" of that folder in its own help viewer.
    TFPrincipal(IDialogService& dialogos, std::filesystem::path pastaInstalacao, IAjuda* ajuda = nullptr,
                QWidget* parent = nullptr);
    ~TFPrincipal() override;

    static constexpr int kContextoAjuda = 200;
    static constexpr int kPaginaInicial = 0;
    static constexpr int kPaginaRegulares = 1;
    static constexpr int kPaginaIrregulares = 2;
    static constexpr int kPaginaCanal = 3;

    // The open project: its calculations, the current one and the history of every edit.
    TProjeto Projeto;
    TIDProjeto& IDProjeto = Projeto.ID;
    // True only while the page fillers and clearers are at work.
    bool CarregandoCampos = false;

    TGerenteSys GerenteSys1;
    IDialogService& Dialogos() { return dialogos_; }
    IPrompt& Prompt() { return prompt_; }
    IAjuda& Ajuda() { return *ajuda_; }
    const std::filesystem::path& PastaInstalacao() const { return pastaInstalacao_; }
    const std::filesystem::path& ArquivoAjuda() const { return arquivoAjuda_; }
    std::filesystem::path ArquivoConfiguracao() const { return pastaInstalacao_ / "Sulvo.ini"; }

    // The regional separators the project file and the identification's date are written with.
    static char SeparadorDecimalRegional();
    static char SeparadorDataRegional();

    // Opens a web address; empty: the user's browser.
    void DefinirNavegador(std::function<bool(const QUrl&)> navegador);

    // Shows the long part of a hint (after the first "|") in status panel 0.
    void ExibirDica(const QString& dica);

    // Project commands and navigation.
    void TBNovoClick();
    void TBAbrirClick();
    void TBSalvarClick();
    void SalvarComo1Click();
    void TBFecharClick();
    void proj1Click(int tag);
    // Opens a project named on the command line as a recent entry would, but a file that cannot be
    // opened is reported with the open message; the window stays without a project then.
    void AbrirProjeto(const std::string& arquivo);
    void IdentificaodoProjeto1Click();
    void Triangulares1Click() { NavegarRegular(0); }
    void Trapezoidais1Click() { NavegarRegular(1); }
    void Retangulares1Click() { NavegarRegular(2); }
    void Circulares1Click() { NavegarRegular(3); }
    void Irregular1Click();
    // The "Canal" page: the project's canals along their routes.
    void Canal1Click();
    TPaginaCanal* Canal() { return PaginaCanal; }
    // The list of calculations.
    void NovoCalculo(TipoCalculo tipo);
    void SelecionarCalculo(std::uint64_t id);
    void DuplicarCalculoClick();
    void RenomearCalculoClick();
    void ExcluirCalculoClick();
    void MoverCalculo(int passo);
    void MudarTipoCalculo(TipoCalculo tipo);
    // "Editar": the project's history, across pages and calculations.
    void Desfazer1Click();
    void Refazer1Click();
    // What the window shows after an undone or redone step (`canal`: a step of a canal).
    void MostrarDepoisDoPasso(bool canal);
    // The report of the whole project: identification, a summary of every calculation, then each one.
    void RelatorioProjeto1Click();
    void Dimensionar1Click();
    // Hands what the user typed in the current page to the document, each field one step of the history: the one
    // call before any file action (the file manager never reaches back into the window for it).
    void ConfirmarEdicao();
    void ConfigurarImpressora1Click();
    void Sair1Click();
    void Contedo1Click();
    void ObterAjudaSobre1Click();
    void TBSobreClick();
    void PaginaInternetClick(int tag);
    // Asks the help viewer for a topic.
    void MostrarAjuda(int contexto);
    // "Relatório" of the regular and of the irregular page: the report of the last calculation, shown
    // modally in a window made for it.
    void BtRelatorioClick();
    void BtIRelatorioClick();
    // "Exportar DXF…" and "Exportar planilha…" of the calculation on the page shown (ui/principal/Trocas.cpp).
    void ExportarDxfClick();
    void ExportarPlanilhaClick();

    // The document manager's events.
    void GerenteSys1ZerarVariaveis();
    void GerenteSys1AbilitarCampos();
    void GerenteSys1DesabilitarCampos();
    void GerenteSys1PreencherCamposDados();
    void GerenteSys1LimparCamposDados();
    void GerenteSys1LerArquivo(bool& LeuCerto);
    void GerenteSys1EscreverArquivo();

    // Captions "&1/ " ... "&4/ " followed by the file names of the recent list.
    void AtualizarLegendasRecentes();
    void Timer2Timer();

    // Recovery copies of unsaved work (every TRecuperacao::kIntervaloMs while the project has changes).
    TRecuperacao& Recuperacao() { return *recuperacao_; }
    void TimerRecuperacaoTimer();
    // At start-up: offers to restore each copy a crashed run left, newest first; returns whether one was.
    bool OferecerRecuperacao();
    // The session ends or the process was told to stop (SIGTERM): a recovery copy is written at once and, when
    // `podePerguntar` and no other modal window is up, the window closes as by the user, asking about changes.
    void PedidoDeEncerramento(bool podePerguntar);

protected:
    bool event(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    // Controls, private: the window and the tests reach them through the form's operations and object names.
    std::array<QAction*, 4> proj{};      // proj1 ... proj4
    std::array<QAction*, 4> BtPaginas{}; // BtPaginaInstituicao, BtPaginaDepartamento, BtPaginaGrupo, BtPaginaSulvo
    // Menu entries (named as the menu's components).
    QMenu* Projeto1;
    QAction* Novo1;
    QAction* Abrir1;
    QAction* Salvar1;
    QAction* SalvarComo1;
    QAction* Fechar;
    QAction* ConfigurarImpressora1;
    QAction* Sair1;
    QAction* IdentificaodoProjeto1;
    QMenu* TipodeCanais1;
    QMenu* Regulares1;
    QAction* Triangulares1;
    QAction* Trapezoidais1;
    QAction* Retangulares1;
    QAction* Circulares1;
    QAction* Irregular1;
    QAction* Canal1;
    QMenu* Editar1;
    QAction* Desfazer1;
    QAction* Refazer1;
    QMenu* Calculos1;
    QMenu* NovoCalculo1;
    QMenu* MudarTipo1;
    QAction* DuplicarCalculo1;
    QAction* RenomearCalculo1;
    QAction* ExcluirCalculo1;
    QAction* MoverAcima1;
    QAction* MoverAbaixo1;
    QAction* RelatorioProjeto1;
    QAction* Dimensionar1;
    QMenu* Ajuda1;
    QAction* Contedo1;
    QAction* ObterAjudaSobre1;
    QAction* SobreoSulvo1;
    // Toolbars and their buttons.
    QToolBar* ToolBarProjeto;
    QToolBar* ToolbarTiposCanais;
    QToolBar* Toolbar971;
    QToolBar* Toolbar972;
    QToolBar* Toolbar976;
    QAction* TBNovo;
    QAction* TBAbrir;
    QAction* TBSalvar;
    QAction* TBFechar;
    QAction* IdentificacaoProjeto;
    QAction* TBTri;
    QAction* TBTra;
    QAction* TBRet;
    QAction* TBCir;
    QAction* TBIre;
    QAction* ToolbarButton972;
    QAction* TBSobre;
    QAction* ToolbarButton975;
    QFrame* Panel2;
    QStackedWidget* Notebook1;
    QLabel* Image1;
    // "Cálculos": the project's calculations in their order; selecting one shows its page.
    QDockWidget* DockCalculos;
    QListWidget* ListaCalculos;
    QDockWidget* DockVerificacao = nullptr;
    TQuadroVerificacao* QuadroVerificacao = nullptr;
    TPaginaRegular* PaginaRegular;
    TPaginaIrregular* PaginaIrregular;
    TPaginaCanal* PaginaCanal = nullptr;
    // What each page needs in each of its arrangements (wide, compact, narrow), and what the frame around the
    // pages takes.
    std::array<QSize, 3> minimoRegular_{}, minimoIrregular_{};
    QSize molduraPaginas_;
    QLabel* PainelDica;    // status panel 0
    QLabel* PainelRelogio; // status panel 1
    QTimer* Timer2;
    TFIdentProjeto* FIdentProjeto;
    TFRugosidade* FRugosidade;
    QTimer* TimerRecuperacao;

    void CriarMenu();
    void CriarMenuTrocas();
    const TSulvo* CalculoExportavel();
    void CriarBarras();
    void CriarPaginas();
    void CriarPaginaRegular();
    void CriarPaginaIrregular();
    void CriarBarraDeStatus();
    // Opens at `inicial`, or smaller where the screen (less the frame) is smaller, centred on it.
    void AjustarAoMonitor(QSize inicial);
    // Each page in the fullest of its arrangements that the room under the menus holds whole.
    void DisporPaginas();
    // Each control under the name of the member that holds it, for the tests and the accessibility tree.
    void NomearControles();
    void FormCreate();
    void FormActivate();
    void NavegarRegular(int indice);
    // Shows the calculation of the type last used, or a new one when the project has none.
    void NavegarTipo(TipoCalculo tipo);
    // The current calculation on its page; the list, the Edit menu and the caption follow the document.
    void MostrarCalculoAtual();
    void AtualizarLista();
    void AtualizarEstado();
    void CriarDockVerificacao();
    void HabilitarCampos(bool habilitar);
    void ExibirRelatorio(TFRelatorio& relatorio);
    // After an open that did not happen: when the manager says no project is open, the window shows so too.
    void AposFalhaAoAbrir();
    // Opens a project by its name (a recent entry, the command line); `avisarFalha` shows the open
    // message when it could not be opened. By value: a recent entry moves in the list while it opens.
    void AbrirPeloNome(std::string arquivo, bool avisarFalha);
    // Every section of the project talks to the user through the window's prompt, in its separator.
    void PrepararSecoes();
    // The identification dialog; a change is one step of the history.
    void EditarIdentificacao();
    // Runs a command, showing any error it raises in the error box.
    template <typename F> bool Executar(F&& comando);
    QString DicaMaisProxima(QWidget* w) const;

    IDialogService& dialogos_;
    QString tituloBase_; // the caption the document manager gives, without the mark of unsaved changes
    bool atualizandoLista_ = false;
    // The last calculation the type menu made because the project had none of that type.
    std::uint64_t provisorio_ = 0;
    // What the pages and the engine's prompts talk to: the window's service, silenced while a reopened
    // project is recalculated.
    TDialogosSilenciaveis dialogosPaginas_;
    TPromptDialogos prompt_;
    std::filesystem::path pastaInstalacao_;
    std::filesystem::path arquivoAjuda_;
    std::unique_ptr<IAjuda> ajudaPropria_;
    IAjuda* ajuda_ = nullptr;
    std::unique_ptr<TInternet> internet_;
    std::unique_ptr<TRecuperacao> recuperacao_;
    // The copy the open project was restored from: kept until the project is saved, so that closing it
    // without saving loses nothing; it is offered again at the next start.
    std::optional<TRecuperacao::Copia> copiaRestaurada_;
    // This process's copy and a restored one, once the work is saved or given up.
    void DescartarRecuperacao();
    // The lock file of the open project, and who held it when this window could not take it.
    TTravaArquivo trava_;
    std::optional<TDonoTrava> travadoPorOutro_; // the lock found when this window could not take it
    void AtualizarTrava(const std::string& caption);
    // After an open: a project another window has open is offered read-only, opened anyway or closed again.
    void ConfirmarProjetoTravado();
};

} // namespace sulvo
