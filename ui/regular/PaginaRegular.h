#pragma once

#include "controls/Arranjo.h"
#include "engine/FaixaRugosidade.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QTabWidget;

namespace sulvo {

class IDialogService;
class TEditNumero;
class TFRugosidade;
class TGraficoRegular;
class TCalculo;
class TProjeto;
class TSulvo;

// What the "Regulares" page works on, all owned by the main window for the whole run.
struct ContextoPaginaRegular {
    // The project: the page shows its current calculation when that is a regular one, and changes it only through
    // steps of the project's history.
    TProjeto& Projeto;
    IDialogService& Dialogos;
    // The roughness table dialog shared with the rest of the window; without one "..." offers nothing.
    TFRugosidade* FRugosidade = nullptr;
    // The type list of the page, as the window's type menu: shows a calculation of that type. Empty: the page
    // changes nothing but its own layout.
    std::function<void(int tipo)> IrParaTipo{};
};

// The static picture beside the type selector: the section of the selected type with the symbols of
// its dimensions (B, f, Yn, b and z:1 for the prismatic sections; D, Yn and θ for the circle).
class TDesenhoTipoSulvo : public QWidget {
    Q_OBJECT
public:
    explicit TDesenhoTipoSulvo(QWidget* parent = nullptr);
    void MostrarTipo(int tipo);
    int Tipo() const { return tipo_; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    int tipo_ = 0;
};

// The "Regulares" page: choice of section type and unknown, the entry fields, the calculation with
// its checks, the results and the section chart.
class TPaginaRegular : public QWidget {
    Q_OBJECT
public:
    explicit TPaginaRegular(ContextoPaginaRegular contexto, QWidget* parent = nullptr);
    ~TPaginaRegular() override;

    static constexpr int kSemIncognita = 255;

    // Handlers of the page.
    void CBTipoSulvoChange();
    void CbIncognitaChange();
    void BCalcularClick();
    void EdProfundidadeExit();
    // Every edit by the user in a numeric field of this page or of the irregular page (keys, clipboard, undo):
    // the project changed and the report no longer matches the fields. The key itself is left alone.
    void EdVazaoKeyPress(QChar& tecla);
    // Redraws the chart of the selected type from the dimensions in the entry fields.
    void AtualizarGrafico();
    // Opens the roughness popup beside "..." and the table of one of its entries.
    void BtRugosidadeClick();
    void AbrirTabelaRugosidade(int tipoTabela);
    // "Ajuda": the topic of the selected type.
    void Button1Click();

    // Routes another window's numeric field through EdVazaoKeyPress (the irregular page's fields).
    void ConectarCampoNumerico(TEditNumero* campo);

    // The page's part of the project lifecycle.
    void SelecionarTipo(int tipo); // the "Tipos de Canais" menu: select and run the type change
    // What the user typed, as one step of the history when it differs from the calculation: the step is named after
    // the first field that changed. Nothing while the page is being filled.
    void ConfirmarEdicao();
    void LerCamposDados();          // the same, as the document manager asks before a save
    void PreencherCamposDados();    // current calculation -> fields and, when it holds them, results
    void LimparCamposDados();       // empties fields and results, back to the triangle
    void LimparSeries();            // empties the chart series (variables reset)
    void HabilitarCampos(bool sim); // whether the page accepts input (a project is open)

    int TipoSelecionado() const;
    // The unknown fields of position k for the type: what CbIncognitaChange disables and paints.
    std::vector<QWidget*> CamposDaIncognita(int tipo, int k) const;
    TGraficoRegular* GraficoRegular() const { return Grafico; }
    // The size the chart of type `tipo` is drawn at on the page, as the regular report draws it.
    QSize TamanhoGrafico(int tipo) const;

    // The page in the room it has. Wide: the results and the chart beside the entries, the buttons in a column.
    // Compact: the results and the chart share two tabs beside the entries, over the notes' band and a row of
    // buttons. Narrow: the entries are the first of the tabs.
    void Dispor(Arranjo arranjo);
    Arranjo ArranjoAtual() const { return arranjo_.value_or(Arranjo::Amplo); }

signals:
    void PedirAjuda(int topico);
    void PedirRelatorio();
    void FecharProjeto();

protected:
    // Enter in a field or list of the page runs "Calcular"; a focused button presses itself.
    void keyPressEvent(QKeyEvent* evento) override;

private:
    // Controls, private: the window and the tests reach them through the form's operations and object names.
    QComboBox* CBTipoSulvo;
    TDesenhoTipoSulvo* ImagemTipo;
    QGroupBox* GBEntrada;
    QComboBox* CbIncognita;
    TEditNumero* EdVazao;
    TEditNumero* EdProfundidade;
    TEditNumero* EdDeclividade;
    TEditNumero* EdRugosidade;
    QPushButton* BtRugosidade;
    QWidget* PanelCircular;
    TEditNumero* EdDiametro;
    TEditNumero* EdProDi;
    QLabel* LabelProDi;
    QLabel* LabelProDiUnidade;
    QWidget* PanelPrismatico;
    TEditNumero* EdFolga;
    TEditNumero* EdComprimento;
    TEditNumero* EdTalude;
    QLabel* LabelTalude;
    TEditNumero* EdLargura;
    QLabel* LabelLargura;
    QLabel* LabelLarguraUnidade;
    QGroupBox* GBResultados;
    QLineEdit* EdArea;
    QLineEdit* EdPerimetro;
    QLineEdit* EdSuperficie;
    QLineEdit* EdProfCrit;
    QLineEdit* EdNFroud;
    QLineEdit* EdRegime;
    // What the last calculation noticed beside its results, one paragraph per warning; hidden when none.
    QLabel* LabelAvisos = nullptr;
    // The unknown with the table's minimum and maximum n, when n was picked from a table; hidden otherwise.
    QLabel* LabelFaixaN = nullptr;
    QLineEdit* EdVelocidade;
    QLineEdit* EdEnergia;
    QWidget* PanelMovTerra;
    QLineEdit* EdMovTerra;
    QWidget* PanelRelacaoYD; // the pipe's y/D, in the place of the earthwork
    QLineEdit* EdRelacaoYD;
    QScrollArea* FaixaAvisos; // the notes' band: warnings and the band of n
    QGroupBox* GBGrafico;
    TGraficoRegular* Grafico;
    QLabel* RotuloTipos = nullptr;
    QTabWidget* AbasResultados = nullptr; // results and chart (and the entries, narrow) when not wide
    QWidget* abaEntrada_ = nullptr;       // the entries' tab of the narrow arrangement
    QWidget* abaResultados_ = nullptr;    // the results' tab, with the notes under them
    std::optional<Arranjo> arranjo_;      // none until the first arrangement
    QPushButton* Button1;                 // "Ajuda"
    QPushButton* BCalcular;
    QPushButton* BtRelatorio;
    QPushButton* Button4; // "Fechar"
    QMenu* PpMRugosidade;

    // One row of the page: a field of the sections' descriptions with its caption and unit.
    struct LinhaCampo {
        const char* chave;
        QWidget* campo; // a TEditNumero for an input, a read-only QLineEdit for a result
        QLabel* rotulo;
        QLabel* unidade; // nullptr for a field without a unit
        QWidget* painel; // the panel of a row that not every type shows; nullptr for the others
        bool entrada;
    };

    // The page's controls, built in this order: the type selector, the entries (returned in their Tab order), the
    // results with the notes' band, the chart with the buttons; then laid out, connected and shown as at start.
    void CriarControles();
    void CriarSeletorTipo();
    std::vector<QWidget*> CriarEntradas();
    void CriarResultados();
    void CriarBotoes();
    void MontarPagina();
    void Conectar();
    void MostrarEstadoInicial();
    void PreencherResultados();
    void MarcarAlteracao();
    // The enabled state of the page's commands, from the calculation shown and whether the fields still match it.
    void AtualizarEstados();
    void Avisar(const std::string& mensagem);
    int IncognitaSelecionada() const; // -1 with nothing selected
    // Which rows and panels type t shows, and its unknowns in the list.
    void MostrarCamposDoTipo(int t);
    void ListarIncognitas(int t);
    const TSulvo* Secao(int tipo) const; // the section of the current calculation when it is of regular type `tipo`
    const LinhaCampo* Linha(std::string_view chave) const;
    TEditNumero* CampoDe(std::string_view chave) const;

    // The current calculation when it is a regular one of type `tipo` (any regular type with -1); null otherwise.
    const TCalculo* Calculo(int tipo = -1) const;
    // The page's fields read into section `s`; the caption of the first field whose value changed, empty for none.
    std::string LerCamposPara(TSulvo& s) const;
    void MostrarTipo(int t);
    // Whether the calculation shown holds no results of its inputs: the value in its unknown's field is then stale,
    // and so is a water line drawn at a solved depth.
    bool IncognitaDesatualizada() const;
    void MarcarIncognita();
    // After a calculation: the solved fields, the drawing when a dimension was solved (unknown `k`), the results.
    void MostrarCalculo(int k);

    ContextoPaginaRegular ctx_;
    bool preenchendo_ = false;
    // A field was typed in since the results were shown: the report would not match the fields.
    bool camposEditados_ = true;
    // The band of the coefficient last picked from a table into the roughness field; dropped when the user
    // types another coefficient.
    TFaixaRugosidade faixaN_;
    std::vector<LinhaCampo> linhas_;
};

} // namespace sulvo
