#pragma once

#include "canal/Remanso.h"
#include "project/Projeto.h"

#include <QWidget>

#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace sulvo {

class IDialogService;
class TGraficoCanal;

// The "Canal" page: one canal of the project along its route. The ground table (stations in metres and in the
// 20 m notation, typed or pasted), the reaches with their uniform flow and check (green when every criterion of the
// reach's set is met, red otherwise), the stations table with the water surface, and the profile. Every edit goes
// to the document as one step of its history; the page shows what the document holds and keeps no copy.
class TPaginaCanal : public QWidget {
    Q_OBJECT
public:
    TPaginaCanal(TProjeto& projeto, IDialogService& dialogos, std::string pastaCriterios, QWidget* parent = nullptr);

    // Shows the document's canals again (after an edit, an undo, an open).
    void Atualizar();
    // The canal shown; -1 when the project has none.
    int CanalAtual() const { return atual_; }
    void SelecionarCanal(int i);

    // "Novo canal": one reach of 1 km with the section of the current calculation when it is a prismatic one.
    void NovoCanalClick();
    void ExcluirCanalClick();
    // The ground replaced by a pasted profile (clipboard text when `texto` is empty).
    void ColarTerrenoClick(const QString& texto = {});
    // "Importar terreno…": a text, DXF, sheet or HEC-RAS file through the exchange readers, the stations and
    // elevations taken as they are (no shift to a section's frame: a profile is not a section).
    void ImportarTerrenoClick();
    void NovoTrechoClick();
    void CopiarSecaoClick();
    void DimensionarTrechosClick();
    void ProporFundoClick();

    QTableWidget* TabelaTerreno;
    QTableWidget* TabelaTrechos;
    // Inflows and offtakes: the station, the discharge downstream of it and a name.
    QTableWidget* TabelaVazoes;
    QTableWidget* TabelaEstacoes;
    TGraficoCanal* Grafico;
    QComboBox* ListaCanais;
    QLineEdit* EditQ;
    QComboBox* ControleJusante;
    QLineEdit* EditCotaJusante;
    QLabel* Situacao;

private:
    void Alterar(const std::string& texto, const std::function<void(TCanal&)>& edicao);
    void TerrenoEditado(QTableWidgetItem* item);
    void TrechoEditado(QTableWidgetItem* item);
    void VazaoEditada(QTableWidgetItem* item);
    void PreencherVazoes(const TCanal& c);
    void ControlesEditados();
    void Mensagem(const std::string& texto);
    // One refresh after the edits of this turn of the event loop, once they have left the tables' own handlers.
    void AtualizarDepois();
    // The current calculation's open section, lining and set in reach `i` of `c`; false when it has none.
    bool SecaoDoCalculo(TCanal& c, std::size_t i);
    void PreencherTerreno(const TCanal& c);
    void PreencherTrechos(const TCanal& c);
    void PreencherEstacoes(const TCanal& c, const TRemanso& ws);

    TProjeto& projeto_;
    IDialogService& dialogos_;
    std::string pastaCriterios_;
    int atual_ = -1;
    bool preenchendo_ = false;
    bool pendente_ = false;
};

} // namespace sulvo
