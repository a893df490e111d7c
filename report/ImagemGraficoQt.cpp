#include "report/ImagemGraficoQt.h"

#include "engine/Descricao.h"
#include "engine/uRetangular.h"
#include "engine/uTrapezoidal.h"
#include "engine/uTriangular.h"
#include "engine/ucircular.h"

#include <stdexcept>

namespace sulvo {
namespace {

constexpr int kLarguraMaximaImagem = 620;
constexpr int kAlturaMaximaImagem = 420;

// The labels of the regular charts are small, as on the page beside the entry fields; the surveyed section has
// a title and room for larger ones.
constexpr double kFonteRegular = 6.5;
constexpr double kFonteIrregular = 7.5;

} // namespace

DimensoesSecao DimensoesDoModelo(int tipo, const SecoesRegulares& secoes) {
    switch (tipo) {
    case kTriangular:
        return {secoes.Triangular.H, secoes.Triangular.f, secoes.Triangular.z, 0, 0};
    case kTrapezoidal:
        return {secoes.Trapezoidal.H, secoes.Trapezoidal.f, secoes.Trapezoidal.z, secoes.Trapezoidal.b, 0};
    case kRetangular:
        return {secoes.Retangular.H, secoes.Retangular.f, 0, secoes.Retangular.b, 0};
    case kCircular:
        return {secoes.Circular.H, 0, 0, 0, secoes.Circular.D};
    default:
        throw std::out_of_range("tipo de seção regular fora de 0..3");
    }
}

QSize TamanhoNoRelatorio(QSize naTela) {
    if (naTela.width() <= kLarguraMaximaImagem && naTela.height() <= kAlturaMaximaImagem)
        return naTela;
    return naTela.scaled(kLarguraMaximaImagem, kAlturaMaximaImagem, Qt::KeepAspectRatio);
}

TImagemRelatorio TImagemRelatorio::Regular(int tipo, const SecoesRegulares& secoes, QSize tamanho, char decimal,
                                           char milhar) {
    OpcoesDesenho opcoes;
    opcoes.Decimal = decimal;
    opcoes.Milhar = milhar;
    opcoes.TamanhoFonte = kFonteRegular;
    return {tamanho,
            [tipo, pontos = PontosSecaoRegular(tipo, DimensoesDoModelo(tipo, secoes)), opcoes](
                QPainter& pintor, const QRectF& area) { DesenharSecaoRegular(pintor, area, tipo, pontos, opcoes); }};
}

TImagemRelatorio TImagemRelatorio::Irregular(const TSulvoIrregular& secao, QSize tamanho, char decimal, char milhar) {
    OpcoesDesenho opcoes;
    opcoes.Decimal = decimal;
    opcoes.Milhar = milhar;
    opcoes.TamanhoFonte = kFonteIrregular;
    SecaoIrregularDesenho desenho{secao.Pontos, secao.H, secao.MargemE, secao.MargemD};
    return {tamanho, [desenho = std::move(desenho), opcoes](QPainter& pintor, const QRectF& area) {
                DesenharSecaoIrregular(pintor, area, desenho, opcoes);
            }};
}

QImage TImagemRelatorio::Imagem(double escala) const {
    if (Vazia())
        return {};
    return ImagemDoDesenho(tamanho_, escala, Qt::white, desenho_);
}

ImagensRelatorio TImagemRelatorio::ParaImpressao() const {
    ImagensRelatorio imagens;
    if (!Vazia())
        imagens.insert(QLatin1String(kImagemGrafico), Imagem(kEscalaImpressao));
    return imagens;
}

} // namespace sulvo
