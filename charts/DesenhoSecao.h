#pragma once

#include "charts/PontosSecao.h"
#include "common/EscalaGrafico.h"
#include "engine/uIrregular.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSize>

#include <functional>
#include <optional>
#include <vector>

class QFont;
class QPaintDevice;
class QPainter;

// The section drawings painted with QPainter alone: to scale, the water in blue between the bed and its surface,
// the outline in red. Any paint device takes them (a picture for the report, a PDF page), so sulvo-calc and the
// report window draw without a chart widget. Only a QGuiApplication is needed, for the fonts.
namespace sulvo {

// The colours of the section charts, on the pages and in the drawings.
namespace cores {
inline const QColor kContorno(255, 0, 0);        // the channel's outline and the surveyed bed
inline const QColor kLinhaAgua(1, 136, 255);     // the water surface's line
inline const QColor kAguaRegular(1, 96, 255);    // the water of a regular section
inline const QColor kAguaIrregular(0, 176, 255); // the water of a surveyed section
} // namespace cores

struct OpcoesDesenho {
    QColor Fundo = Qt::white; // behind the drawing, and outside the channel
    char Decimal = ',';       // the axis labels' separators, "#,##0.##"
    char Milhar = '.';
    double TamanhoFonte = 7.0; // point size of the axis labels and titles
};

// A surveyed section as it is drawn: the points as stored (Y = 0 at the banks, negative below), the water's
// depth above the lowest point and the main channel's bank stations (an unset one is not drawn).
struct SecaoIrregularDesenho {
    std::vector<TPontoSecao> Pontos;
    std::optional<double> Profundidade;
    std::optional<double> MargemEsquerda, MargemDireita;
    std::optional<double> LarguraAgua; // the water surface runs from 0 to here; unset: to the last station
    int Destacado = -1;                // a point ringed in green (the one selected on the page); -1 for none
    // A river model's levees (brown posts up to the crest), ineffective areas (the still water hatched) and
    // obstructions (grey blocks); the water beyond a levee it does not top is not drawn.
    std::vector<TRestricaoSecao> Restricoes = {};
};

// Where a drawing's plot lies on the paint device and the metres it shows there, y growing upwards: what a
// widget needs to find a click among the points it drew.
struct PlanoDesenho {
    QRectF Area; // the plot, in the painter's logical units
    TJanelaEscala Janela;
    QPointF Ponto(double x, double y) const;
};

// The regular section `tipo` (0 triangle ... 3 circle) from its point lists, inside `area` (in the painter's
// logical units): width and depth axes labelled on round values, no grid.
PlanoDesenho DesenharSecaoRegular(QPainter& pintor, const QRectF& area, int tipo, const PontosSecao& pontos,
                                  const OpcoesDesenho& opcoes);

// The surveyed section inside `area`, titled "Seção Transversal do Canal": the bed with a mark on every point,
// the water up to its surface across the section, the bank stations as dashed verticals named over their
// overbanks. A section so flat that it would lie as a line is stretched upwards by a round factor, stated
// under the depth axis's title. A survey denser than the plot's pixels is drawn at their resolution.
PlanoDesenho DesenharSecaoIrregular(QPainter& pintor, const QRectF& area, const SecaoIrregularDesenho& secao,
                                    const OpcoesDesenho& opcoes);

// The plots the two drawings above would have on `dispositivo` with `fonte` (a painter's font on it), without
// drawing: the same layout, for the widgets that place clicks and hints before or between their paints.
PlanoDesenho PlanoSecaoRegular(const QPaintDevice* dispositivo, const QFont& fonte, const QRectF& area, int tipo,
                               const PontosSecao& pontos, const OpcoesDesenho& opcoes);
PlanoDesenho PlanoSecaoIrregular(const QPaintDevice* dispositivo, const QFont& fonte, const QRectF& area,
                                 const SecaoIrregularDesenho& secao, const OpcoesDesenho& opcoes);

// A drawing made into a picture of `tamanho` logical pixels, `escala` device pixels each (3 gives a picture
// sharp at about 300 dpi where the logical pixel prints at 96 dpi), its device pixel ratio set to `escala`.
using Desenho = std::function<void(QPainter&, const QRectF&)>;
QImage ImagemDoDesenho(QSize tamanho, double escala, const QColor& fundo, const Desenho& desenho);

} // namespace sulvo
