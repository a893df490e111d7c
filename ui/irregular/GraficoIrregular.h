#pragma once

#include "charts/DesenhoSecao.h"
#include "engine/IrregularSecao.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QWidget>

#include <optional>
#include <vector>

namespace sulvo {

// The cross-section of the irregular page, painted with the section painter the report uses: the water between
// the bed and its surface, the bed in red with a mark on every surveyed point, the bank stations as dashed
// verticals. A survey denser than the screen is drawn at the screen's resolution; the exact points stay for
// picking and for the calculation. A click on a point selects it, a double click edits it, the right button
// offers the bank stations there.
class TGraficoSecaoIrregular : public QWidget {
    Q_OBJECT
public:
    explicit TGraficoSecaoIrregular(QWidget* parent = nullptr);

    // IrregularSeries1: the surveyed points, in the order of the section.
    void DefinirSecao(const std::vector<TPontoSecao>& pontos);
    void LimparSecao();
    QList<QPointF> PontosSecao() const;

    // IrregularSeries2: the water surface at elevation z (0 at the banks) from 0 to `largura`.
    void DefinirNivelAgua(double largura, double z);
    void LimparAgua();
    QList<QPointF> PontosAgua() const;

    // Colour of the ground below the bed and around the plot; the window face colour.
    void DefinirCorLeito(const QColor& cor);
    QColor CorLeito() const { return corLeito_; }

    void DefinirSeparadores(char decimal, char milhar);

    // Rings point `indice` (the one selected in the point table); -1 for none. Kept across redraws.
    void DestacarPonto(int indice);
    int PontoDestacado() const;

    // The bank stations, drawn as dashed verticals named "Margem esquerda" and "Margem direita"; an unset one
    // (the end of the section) is not drawn.
    void DefinirMargens(std::optional<double> esquerda, std::optional<double> direita);
    // Levees, ineffective areas and obstructions of a river model's section.
    void DefinirRestricoes(const std::vector<TRestricaoSecao>& restricoes);
    std::optional<double> MargemEsquerda() const { return desenho_.MargemEsquerda; }
    std::optional<double> MargemDireita() const { return desenho_.MargemDireita; }

    // The widget the drawing is painted on and clicked in (the chart itself; positions are in its coordinates).
    QWidget* viewport() { return this; }
    const QWidget* viewport() const { return this; }
    // Where point `indice` of the section is drawn, in the widget's coordinates.
    QPoint PosicaoDoPonto(int indice) const;
    // Where the drawing's plot lies in the widget and the metres it shows, at the widget's present size.
    PlanoDesenho Plano() const;

    // The vertical exaggeration the section is drawn with (1 at true scale), which the depth axis's title states.
    int Exagero() const { return Plano().Janela.Exagero; }

signals:
    // A surveyed point was clicked or double-clicked; `posicao` is the click in the widget's coordinates.
    void PontoClicado(int indice, QPoint posicao);
    void PontoDuploClicado(int indice);
    // The right button on a surveyed point: the page offers the bank stations there.
    void MenuDoPonto(int indice, QPoint posicao);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;

private:
    int PontoProximo(QPoint posicao) const;
    void AtualizarAgua();
    OpcoesDesenho Opcoes(const QColor& fundo) const;

    SecaoIrregularDesenho desenho_; // the surveyed points exact, the water, the banks and the ringed point
    QList<QPointF> agua_;           // the water surface's two ends, as given
    QColor corLeito_;
    char decimal_ = ',';
    char milhar_ = '.';
};

} // namespace sulvo
