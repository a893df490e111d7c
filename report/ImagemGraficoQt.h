#pragma once

#include "charts/DesenhoSecao.h"
#include "report/URelatorio.h"

#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>

namespace sulvo {

// The name the report's text gives its chart picture (IMG SRC). It names a picture the report's own document
// holds in memory, never a file: two reports open at once each keep their own chart.
inline constexpr const char* kImagemGrafico = "Bit.bmp";

// Device pixels per logical pixel of the chart picture that is printed or saved: the document prints a logical
// pixel at 1/96 inch, so 3 gives 288 dpi at the picture's printed size.
inline constexpr double kEscalaImpressao = 3.0;

// Pictures a report document takes from memory, by the name its text gives them.
using ImagensRelatorio = QHash<QString, QImage>;

// The chart of one report: a section drawing at the size the report's text gives it, drawn at whatever
// resolution is asked for (the screen's for the viewer and the clipboard, the printer's for PDF and HTML).
class TImagemRelatorio {
public:
    TImagemRelatorio() = default;
    TImagemRelatorio(QSize tamanho, Desenho desenho) : tamanho_(tamanho), desenho_(std::move(desenho)) {}

    // The regular section `tipo` as its model holds it after the calculation.
    static TImagemRelatorio Regular(const TSulvo& secao, QSize tamanho, char decimal, char milhar);
    // The surveyed section with its water at the depth H and its bank stations.
    static TImagemRelatorio Irregular(const TSulvoIrregular& secao, QSize tamanho, char decimal, char milhar);

    // No drawing, or no room for one (a page chart never laid out).
    bool Vazia() const { return !desenho_ || tamanho_.isEmpty(); }
    // The size in logical pixels, which the report's text gives as HEIGHT and WIDTH.
    QSize Tamanho() const { return tamanho_; }
    TImagemGrafico Medida() const { return {tamanho_.height(), tamanho_.width()}; }
    QImage Imagem(double escala) const;
    // The picture at print resolution under the report's name for it; none for an empty chart.
    ImagensRelatorio ParaImpressao() const;

private:
    QSize tamanho_;
    Desenho desenho_;
};

// The dimensions the chart of section `tipo` is drawn from, as its model holds them. Throws std::out_of_range
// for a type other than 0 to 3.
DimensoesSecao DimensoesDoModelo(const TSulvo& secao);

// The chart's size in the report: its size on the screen, reduced whole and in proportion when a maximised window
// has grown it beyond the width of an A4 page between its margins or beyond what keeps the regular report on one
// page, so that a drawing to scale stays to scale.
QSize TamanhoNoRelatorio(QSize naTela);

} // namespace sulvo
