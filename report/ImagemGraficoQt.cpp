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

DimensoesSecao DimensoesDoModelo(const TSulvo& secao) {
    const int tipo = secao.Descricao().Tipo;
    if (tipo == kCircular)
        return {secao.H, 0, 0, 0, static_cast<const TSulvoCircular&>(secao).D};
    if (tipo < kTriangular || tipo > kRetangular)
        throw std::out_of_range("tipo de seção regular fora de 0..3");
    // The prismatic sections keep every dimension, even one their shape does not use: the shape picks its own.
    const auto& r = static_cast<const TSulvoR&>(secao);
    return {r.H, r.f, tipo == kRetangular ? 0 : r.z, tipo == kTriangular ? 0 : r.b, 0};
}

QSize TamanhoNoRelatorio(QSize naTela) {
    if (naTela.width() <= kLarguraMaximaImagem && naTela.height() <= kAlturaMaximaImagem)
        return naTela;
    return naTela.scaled(kLarguraMaximaImagem, kAlturaMaximaImagem, Qt::KeepAspectRatio);
}

TImagemRelatorio TImagemRelatorio::Regular(const TSulvo& secao, QSize tamanho, char decimal, char milhar) {
    const int tipo = secao.Descricao().Tipo;
    OpcoesDesenho opcoes;
    opcoes.Decimal = decimal;
    opcoes.Milhar = milhar;
    opcoes.TamanhoFonte = kFonteRegular;
    return {tamanho,
            [tipo, pontos = PontosSecaoRegular(tipo, DimensoesDoModelo(secao)), opcoes](
                QPainter& pintor, const QRectF& area) { DesenharSecaoRegular(pintor, area, tipo, pontos, opcoes); }};
}

TImagemRelatorio TImagemRelatorio::Irregular(const TSulvoIrregular& secao, QSize tamanho, char decimal, char milhar) {
    OpcoesDesenho opcoes;
    opcoes.Decimal = decimal;
    opcoes.Milhar = milhar;
    opcoes.TamanhoFonte = kFonteIrregular;
    SecaoIrregularDesenho desenho{secao.Pontos, secao.H, secao.MargemE, secao.MargemD, {}, -1};
    desenho.Restricoes = secao.Restricoes;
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
