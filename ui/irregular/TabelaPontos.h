#pragma once

#include "engine/Levantamento.h"
#include "engine/uIrregular.h"
#include "intercambio/Importacao.h"
#include "ui/irregular/AcessoSecao.h"

#include <QAbstractTableModel>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sulvo {

class IDialogService;
struct TMargensSeguidas;

// The surveyed points of the irregular section as a table: X, Y (as stored: 0 at the banks, negative below)
// and the n of the interval that ends at the point. A view over the project's section, so that a survey
// of 10 000 points costs nothing until it is drawn. Edits come in through setData and go to the editor,
// which checks them and makes them steps of the project's history.
class TModeloPontos : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { ColunaX = 0, ColunaY = 1, ColunaN = 2 };

    TModeloPontos(std::function<const TSulvoIrregular&()> secao, QObject* parent = nullptr);

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel = Qt::EditRole) override;

    // The editor's hook for a cell typed in place; returns whether the edit was accepted.
    std::function<bool(int linha, int coluna, double valor)> AoEditar;
    // The editor's hook for one n typed for several intervals at once; returns whether it was accepted.
    std::function<bool(const std::vector<int>& linhas, double n)> AoEditarRugosidades;
    // The editor's check of a value before it is typed in: whether it would be accepted, nothing said or changed.
    std::function<bool(int linha, int coluna, double valor)> AoVerificar;

    bool Aceita(const QModelIndex& indice, double valor) const;
    bool DefinirRugosidades(const std::vector<int>& linhas, double n);

    // Tell the views what changed in the section.
    void Recarregar(); // its points may be others, or more or fewer
    void LinhaAlterada(int linha);
    void LinhasAlteradas(int primeira, int ultima);

    static bool Editavel(int linha, int coluna, int linhas);

    // The bank stations the row headers mark ("E", "D" after the number of the point at that X) changed.
    void MargensAlteradas();

private:
    std::function<const TSulvoIrregular&()> secao_;
    int linhas_;
};

// Every change of the points goes through here: the rules of the point editor (the banks fixed, X never
// decreasing along the section, Y at or below the banks) and the messages that refuse an edit, for the table, the
// "Inserir" button, the point window, the roughness window, pastes and imports. It keeps nothing of the section:
// each accepted change is one step of the project's history, which undoes it.
class TEditorPontos : public QObject {
    Q_OBJECT
public:
    TEditorPontos(TAcessoSecao secao, IDialogService& dialogos, QObject* parent = nullptr);

    TModeloPontos* Modelo() const { return modelo_; }
    const TSulvoIrregular& Secao() const;

    // A cell typed in place; false (with the message of the rule) when refused.
    bool AlterarCelula(int linha, int coluna, double valor);
    // Whether AlterarCelula would accept the value; nothing is said or changed.
    bool CelulaAceita(int linha, int coluna, double valor) const;
    // One n for every interval ending at `linhas` (the left bank ends none and is skipped), as one step of the
    // history. False when n is refused or no interval changes.
    bool DefinirRugosidades(std::vector<int> linhas, double n);
    // A new point after `linha`, halfway to the next one; its index, or -1 at the right bank.
    int InserirDepois(int linha);
    // Deletes the given points; the banks are refused with their message.
    bool Excluir(std::vector<int> linhas);
    // The section's points become `novos` (the "Inserir" button, the point and roughness windows), the bank
    // stations following the points they stood on, as one step; row `foco` is shown when it is one.
    void AlterarPontos(std::vector<TPontoSecao> novos, const QString& descricao, int foco = -1);
    // Replaces the whole section by a survey (paste, import).
    void Substituir(std::vector<TPontoSecao> novos, const QString& descricao);
    // The bank stations at the X of point `linha`, or cleared (both at once, one step). A left bank not left of
    // the right one (or the reverse) is refused with its message; false then, or when nothing changes.
    bool DefinirMargemEsquerda(int linha);
    bool DefinirMargemDireita(int linha);
    bool LimparMargens();
    // The bank stations typed as X, m (unset: that end of the section); refused with its message when a station
    // lies outside the section or the left one is not left of the right one.
    bool DefinirMargens(std::optional<double> esquerda, std::optional<double> direita);

    // Text pasted into the table: one number goes into the current cell; a block of lines is a survey
    // that replaces the section (elevations converted). Messages tell what was refused or cut.
    void Colar(const QString& texto, int linhaAtual, int colunaAtual);
    // A survey file, by the same rules.
    void Importar(const std::string& conteudo);
    // A survey read from another program's file: its text by the same rules (elevations as such when the file
    // says so), then the bank stations that came with it, in one more step. False when nothing was imported.
    bool Importar(const TImportacao& lida);

    // The table shows the section again (another calculation, an undo, a new project).
    void Recarregar();

    // Decimal separator of the numbers shown and quoted.
    void DefinirSeparador(char separador) { separador_ = separador; }

signals:
    // The points changed by an edit: charts, water line and state follow.
    void SecaoAlterada();
    // The edit made wants this row shown and selected.
    void LinhaEmFoco(int linha);

private:
    struct TEdicaoCelula;
    TEdicaoCelula AvaliarCelula(int linha, int coluna, double valor) const;
    // `subdividir`: the section is computed by subdivision at the banks from now on.
    bool MudarMargens(std::optional<double> esquerda, std::optional<double> direita, const QString& descricao,
                      bool subdividir = false);
    // One step of the project's history, and what the views are told of it: rows `linhas` repainted when the number of
    // points stays, the whole table otherwise; row `foco` shown when it is one.
    void Editar(const QString& descricao, const std::function<void(TSulvoIrregular&)>& edicao, int foco = -1,
                std::optional<std::pair<int, int>> linhas = std::nullopt);
    static void SeguirMargensNaSecao(TSulvoIrregular& s, const TMargensSeguidas& m);
    void AvisarMargens(const TMargensSeguidas& m);
    bool MargemEm(double x) const { return Secao().MargemE == x || Secao().MargemD == x; }
    // `origem`: the river model's file the survey came from, whose names and restrictions the section takes.
    bool LerLevantamentoColado(const std::string& texto, const char* verbo, bool cotas = false,
                               double* estacaInicial = nullptr, const TImportacao* origem = nullptr);

    TAcessoSecao secao_;
    IDialogService& dialogos_;
    TModeloPontos* modelo_;
    char separador_ = ',';
};

// The table's editor: a numeric field that takes negative values in the Y column.
class TDelegadoPontos : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override;

protected:
    // Enter and Tab do not close a cell whose text is refused: it stays red, with its reason, to be corrected.
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

// The point table: Ctrl+V pastes a survey, Delete deletes the selected points, Insert adds one, Ctrl+C
// copies the selected rows as a spreadsheet takes them, Enter moves down as in a spreadsheet, F2 edits the
// cell (whatever F2 means elsewhere in the window). An n typed with several rows selected goes to all of
// them. A refused value gives its message once the cell is closed and comes back in its cell for another try.
class TTabelaPontos : public QTableView {
    Q_OBJECT
public:
    explicit TTabelaPontos(QWidget* pai = nullptr);

    // As narrow as its minimum: beside the chart, the chart takes the room the window gains first.
    QSize sizeHint() const override;

    std::vector<int> LinhasSelecionadas() const;
    QString TextoDasLinhas(const std::vector<int>& linhas) const;

    // "Definir n…": opens the n of the current interval for one value that every selected row takes.
    void DefinirNDaSelecao();

    using QTableView::edit;

signals:
    void ColarPedido(const QString& texto);
    void ExcluirPedido();
    void InserirPedido();

protected:
    bool event(QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool edit(const QModelIndex& indice, EditTrigger gatilho, QEvent* evento) override;

protected slots:
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint dica) override;

private:
    bool EditorAberto(const QWidget* editor) const;
    void MostrarRecusa();

    // The cell being edited, and the rows whose n it sets (more than one: a run of intervals).
    QPointer<QWidget> editor_;
    QPersistentModelIndex indiceEditor_;
    std::vector<int> linhasDoN_;
    // A value refused on its way out of the cell, waiting for the cell to be closed.
    QPersistentModelIndex indiceRecusado_;
    double valorRecusado_ = 0;
};

} // namespace sulvo
