#pragma once

#include "controls/Arranjo.h"
#include "engine/uIrregular.h"
#include "project/DialogService.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTimer;

namespace sulvo {

class IDialogService;
class TEditNumero;
class TEditorPontos;
class TFAltPonto;
class TFDefinirRugosidade;
class TFRugosidade;
class TGraficoSecaoIrregular;
class TGraficoVazaoProfundidade;
class TPainelCurva;
class TCalculo;
class TProjeto;
class TTabelaMetodos;
class TTabelaPontos;
struct TCampoSecao;

// What the "Irregulares" page works on, all owned by the main window for the whole run.
struct ContextoPaginaIrregular {
    // The project: the page shows its current calculation when that is an irregular one. The page, the point table,
    // the charts and the windows read that calculation's section there and change it only by edits of the project,
    // each one step of its history.
    TProjeto& Projeto;
    IDialogService& Dialogos; // also shows the point and interval-roughness windows (and the roughness tables)
    // The roughness table dialog shared with the rest of the window; without one the "..." entries of the
    // interval-roughness window only hide and show it again.
    TFRugosidade* FRugosidade = nullptr;
    // "Desfazer" and "Refazer" of the project, offered in the point table's menu.
    std::vector<QAction*> AcoesHistorico = {};
    std::function<void()> AbrirRelatorio = {};        // "Relatório": the irregular report of the last calculation
    std::function<void()> FecharProjeto = {};         // "Fechar": closes the project like the main window's command
    std::function<void(int)> MostrarAjuda = {};       // help topic by context number
    std::function<std::string()> CaminhoProjeto = {}; // full path of the open project (exports start beside it)
};

// The "Irregulares" page: the section's width and surveyed points with the cross-section chart, the
// interval roughness and bank stations, the choice of unknown and method, the calculation with its results and
// every method's discharge side by side, and the discharge-depth chart of the methods.
class TPaginaIrregular : public QWidget {
    Q_OBJECT
public:
    explicit TPaginaIrregular(ContextoPaginaIrregular contexto, QWidget* parent = nullptr);
    ~TPaginaIrregular() override;

    static constexpr int kSemIncognita = 255;
    static constexpr int kIncognitaVazao = 0;
    static constexpr int kIncognitaProfundidade = 1;
    static constexpr int kIncognitaDeclividade = 2;
    static constexpr int kIncognitaRugosidade = 3; // "Coeficiente de Rugosidade Único"
    static constexpr int kContextoAjuda = 224;
    static constexpr int kContextoRelatorio = 223;

    // Point editor.
    void EdISuperficieExit();
    void BtLimparClick();
    void BtInserirPontoClick();
    void IrregularSeries1Click(int indice, QPoint posicao);
    void Timer1Timer();
    void IrregularSeries1DblClick(int indice);
    void EdIAlturaExit();
    // The water surface across the whole width, `EdIAltura` above the lowest point of the bed.
    void DesenharNivelAgua();

    // Calculation.
    void CbIncognitaIrregularChange();
    void CBMetodologiaChange();
    void BtICalcularClick();
    void DesenharCurvaVazao();
    void BtDefinirRugosidadeClick();
    // Every edit of a numeric field of the page by the user (keys, clipboard, undo): the project changed, and
    // the regular page's report no longer matches the window's fields.
    void EdKeyPress();

    // The point table.
    void ImportarPontosClick(); // "Importar pontos…": a survey file through the dialog service
    void ColarPontos(const QString& texto);

    // The page's part of the project lifecycle (the operations of a work page of the main window). The
    // fill and clear run the page's change handlers, which mark the project as changed: the window resets
    // Alterado afterwards.
    void LimparSeries();   // empties the four chart series (variables reset)
    void LerCamposDados(); // what was typed -> the current calculation, one step when it changed anything
    void ConfirmarEdicao() { LerCamposDados(); }
    // The current calculation -> the working section, the fields, the charts and, when it holds them, the results.
    void PreencherCamposDados();
    void LimparCamposDados(); // empties fields and results (new, open, close)
    void Ativar();            // the main window became active: the section tab comes to the front (wide)

    // The section the page shows: the current calculation's in the project (an empty one without it).
    const TSulvoIrregular& Secao() const;
    // What the irregular report quotes: the captions shown by the two selectors, and the section chart.
    QString TextoIncognita() const;
    QString TextoMetodologia() const;
    TGraficoSecaoIrregular* GraficoSecao() const { return IrregularChart1; }
    QSize TamanhoGraficoSecao() const;
    // The numeric fields of the page (for a window that routes their keystrokes elsewhere).
    std::vector<TEditNumero*> CamposNumericos() const;

    // The page in the room it has. Wide: the results across the page under the charts, the tabs' full captions.
    // Compact: the results in one column as the last tab, the tabs' captions short. Narrow: the entries as the
    // first tab too.
    void Dispor(Arranjo arranjo);
    Arranjo ArranjoAtual() const { return arranjo_; }

    // Width B of the section on the page, m: X of the right bank (0 before the first width).
    double LarguraSecao() const { return LarguraSuperficie; }

private:
    void CriarEntrada();
    void CriarPontos();
    void CriarGraficos();
    void CriarMetodos();
    void CriarResultados();
    void CriarBotoes();
    void MontarPagina();
    void DisporResultados(); // the results' grid in two columns (wide) or one (compact)
    void AjustarFaixa();     // the notes' band beside the buttons, to the page's height
    void CriarDica();        // the coordinate tip of a clicked point
    void CriarJanelas();     // the point and interval-roughness windows
    void ConectarEditor();   // the point table's edits become steps of the project's history
    TEditNumero* NovoCampo(const char* nome, int decimais, const char* dica);
    // The control of the description's field of key `chave`: an entry field, or a result's text.
    TEditNumero* Campo(std::string_view chave) const;
    QLabel* Resultado(std::string_view chave) const;
    // `edicao` changes the current calculation's section as one step of the project's history named `texto`, unless
    // it changes nothing; the results go with the inputs they were computed from.
    void EditarSecao(const std::string& texto, const std::function<void(TSulvoIrregular&)>& edicao);
    const TCalculo* Calculo() const;
    void DesenharNivelAgua(double largura);
    void RedesenharSecao();
    void MostrarResultados();
    void LimparResultados();
    void MostrarIncognita();
    void PintarIncognita(TEditNumero* campo, bool incognita);
    void SecaoAlteradaNaTabela();
    void CriarTabela();
    // The river work (PaginaIrregularRio.cpp).
    void CriarRio();
    void MargensDigitadas();
    void MostrarMargens();
    void MostrarRio();
    // "Seção escavada": whether the section is dug, which alone gives it an earthwork volume.
    void EscavadaAlterada(bool escavada);
    void MostrarEscavada();
    // The enabled state of every command of the page ("Calcular", "Relatório", "Definir Rugosidades", "Inserir"),
    // and why "Calcular" waits, all from the current calculation and the working section.
    void AtualizarEstados();

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    // Controls, private: the window and the tests reach them through the form's operations and object names.
    QGroupBox* GBEntrada;
    QComboBox* CbIncognitaIrregular;
    TEditNumero* EdIVazao;
    TEditNumero* EdISuperficie;
    TEditNumero* EdIAltura;
    TEditNumero* EdIDeclividade;
    TEditNumero* EdIComprimento;
    QLabel* Label67;
    TEditNumero* EdIRugosidade;
    QComboBox* CBMetodologia;
    QPushButton* BtDefinirRugosidade;
    QGroupBox* GBPontosGrafico;
    TEditNumero* EdX;
    TEditNumero* EdY;
    QPushButton* BtInserirPonto;
    QPushButton* BtLimpar;
    TTabelaPontos* TabelaPontos; // beside the section chart: X, Y and n of every point
    TEditorPontos* EditorPontos; // its model and the edits of every point and roughness
    QPushButton* BtImportarPontos;
    QTabWidget* PageControl1;
    QWidget* TSSulvo;
    TGraficoSecaoIrregular* IrregularChart1;
    TPainelCurva* PainelCurva;
    TGraficoVazaoProfundidade* IrregularChart2;
    QLineEdit* Edit1; // the coordinate tip
    QTimer* Timer1;
    QGroupBox* GBResultados;
    // The tabs that hold the entries and the results when the page is narrow, the row of the entries and the
    // charts, and where each of the results' widgets stands in the wide grid (row, column) to place it in one column.
    QWidget* abaEntrada_ = nullptr;
    QWidget* abaResultados_ = nullptr;
    QHBoxLayout* topo_ = nullptr;
    QHBoxLayout* rodape_ = nullptr; // the notes' band (when wide) and the buttons
    struct PosicaoNaGrade {
        QWidget* Widget;
        int Linha, Coluna;
    };
    std::vector<PosicaoNaGrade> gradeResultados_;
    Arranjo arranjo_ = Arranjo::Amplo;
    QLabel* LabelAvisos = nullptr; // the calculation's warnings, below the results
    QLabel* LabelFaixaN = nullptr; // the unknown with the tables' minimum and maximum n, below the warnings
    QLabel* LabelRio = nullptr;
    // The notes' band: warnings, the band of n, the river's water-surface elevations, the subdivision's flow split,
    // the note without banks; and its height at three lines.
    QScrollArea* FaixaAvisos = nullptr;
    int alturaFaixa_ = 0;
    TEditNumero* EdMargemE = nullptr; // bank stations, X in m; empty: the end of the section
    TEditNumero* EdMargemD = nullptr;
    QCheckBox* CkEscavada = nullptr;
    // The caption, value and unit of each result that means something only for some sections (the earthwork).
    std::vector<std::pair<const TCampoSecao*, std::vector<QWidget*>>> condicionais_;
    // Read-only texts that take the focus, so that a result can be selected and copied.
    QLabel* EdIArea;
    QLabel* EdIPerimetro;
    QLabel* EdIProfCrit;
    QLabel* EdINFroud;
    QLabel* EdIRegime;
    QLabel* EdIVelocidade;
    QLabel* EdIEnergia;
    QLabel* EdIMovTerra;
    QLabel* EdIAlfa;               // the velocity coefficient, with the subdivision only
    QLabel* LabelAlfa;             // its caption
    TTabelaMetodos* TabelaMetodos; // every method's discharge at the depth of the last calculation
    QPushButton* BtICalcular;
    QPushButton* Button2;
    QPushButton* BtIRelatorio;
    QPushButton* Button6;
    TFAltPonto* FAltPonto;
    TFDefinirRugosidade* FDefinirRugosidade;

    // A field of the section's description on the page; the results have no caption of their own here.
    struct LinhaCampo {
        const TCampoSecao* campo;
        QWidget* controle;
        QLabel* rotulo;
    };
    std::vector<LinhaCampo> linhas_; // the inputs in the page's order, then the results

    char Separador() const;
    bool TemMargens() const;

    double LarguraSuperficie = 0;  // width B of the current section, m: X of the right bank
    bool CarregandoCampos = false; // the fields are being filled: a new width is no new section
    // A field was typed in since the page last matched the document: the report would not match the fields.
    bool camposEditados_ = false;

    ContextoPaginaIrregular ctx_;
    TPromptDialogos prompt_;
    bool preenchendo_ = false;
};

} // namespace sulvo
