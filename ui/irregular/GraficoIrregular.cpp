#include "ui/irregular/GraficoIrregular.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace sulvo {
namespace {

// Clicks count on the points only: within this distance of a marker, in pixels.
constexpr double kToleranciaClique = 6.0;
// Beside the point table the chart is narrow at the window's smallest size: labels a little smaller than the
// window's text leave the plot its room.
constexpr double kFonteRelativa = 0.9;

} // namespace

TGraficoSecaoIrregular::TGraficoSecaoIrregular(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(160, 120);
    DefinirCorLeito(palette().color(QPalette::Window));
}

OpcoesDesenho TGraficoSecaoIrregular::Opcoes(const QColor& fundo) const {
    OpcoesDesenho o;
    o.Fundo = fundo;
    o.Decimal = decimal_;
    o.Milhar = milhar_;
    // A font given in pixels has no point size: the report's size then.
    o.TamanhoFonte = font().pointSizeF() > 0 ? font().pointSizeF() * kFonteRelativa : 7.5;
    return o;
}

void TGraficoSecaoIrregular::DefinirSecao(const std::vector<TPontoSecao>& pontos) {
    desenho_.Pontos = pontos;
    AtualizarAgua();
}

void TGraficoSecaoIrregular::LimparSecao() {
    DefinirSecao({});
}

QList<QPointF> TGraficoSecaoIrregular::PontosSecao() const {
    QList<QPointF> lista;
    lista.reserve(static_cast<qsizetype>(desenho_.Pontos.size()));
    for (const TPontoSecao& p : desenho_.Pontos)
        lista.append(QPointF(p.X, p.Y));
    return lista;
}

void TGraficoSecaoIrregular::DefinirNivelAgua(double largura, double z) {
    agua_ = {QPointF(0, z), QPointF(largura, z)};
    AtualizarAgua();
}

void TGraficoSecaoIrregular::LimparAgua() {
    agua_.clear();
    AtualizarAgua();
}

// The water stays at its elevation when the bed changes under it; the painter takes it as a depth above the
// lowest point of the bed.
void TGraficoSecaoIrregular::AtualizarAgua() {
    desenho_.Profundidade.reset();
    desenho_.LarguraAgua.reset();
    if (!agua_.isEmpty()) {
        double menor = 0;
        for (std::size_t i = 0; i < desenho_.Pontos.size(); ++i)
            menor = i == 0 ? desenho_.Pontos[i].Y : std::min(menor, desenho_.Pontos[i].Y);
        desenho_.Profundidade = agua_.back().y() - menor;
        desenho_.LarguraAgua = agua_.back().x();
    }
    update();
}

QList<QPointF> TGraficoSecaoIrregular::PontosAgua() const {
    return agua_;
}

void TGraficoSecaoIrregular::DefinirCorLeito(const QColor& cor) {
    corLeito_ = cor;
    update();
}

void TGraficoSecaoIrregular::DefinirSeparadores(char decimal, char milhar) {
    decimal_ = decimal;
    milhar_ = milhar;
    update();
}

void TGraficoSecaoIrregular::DestacarPonto(int indice) {
    desenho_.Destacado = indice;
    update();
}

int TGraficoSecaoIrregular::PontoDestacado() const {
    const int i = desenho_.Destacado;
    return i >= 0 && static_cast<std::size_t>(i) < desenho_.Pontos.size() ? i : -1;
}

void TGraficoSecaoIrregular::DefinirMargens(std::optional<double> esquerda, std::optional<double> direita) {
    if (esquerda == desenho_.MargemEsquerda && direita == desenho_.MargemDireita)
        return;
    desenho_.MargemEsquerda = esquerda;
    desenho_.MargemDireita = direita;
    update();
}

void TGraficoSecaoIrregular::DefinirRestricoes(const std::vector<TRestricaoSecao>& restricoes) {
    desenho_.Restricoes = restricoes;
    update();
}

PlanoDesenho TGraficoSecaoIrregular::Plano() const {
    return PlanoSecaoIrregular(this, font(), QRectF(rect()), desenho_, Opcoes(corLeito_));
}

void TGraficoSecaoIrregular::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    pintor.fillRect(rect(), corLeito_);
    DesenharSecaoIrregular(pintor, QRectF(rect()), desenho_, Opcoes(corLeito_));
}

QPoint TGraficoSecaoIrregular::PosicaoDoPonto(int indice) const {
    if (indice < 0 || static_cast<std::size_t>(indice) >= desenho_.Pontos.size())
        return {};
    const TPontoSecao& p = desenho_.Pontos[static_cast<std::size_t>(indice)];
    return Plano().Ponto(p.X, p.Y).toPoint();
}

int TGraficoSecaoIrregular::PontoProximo(QPoint posicao) const {
    const PlanoDesenho plano = Plano();
    int melhor = -1;
    double melhorDistancia = kToleranciaClique;
    for (std::size_t i = 0; i < desenho_.Pontos.size(); ++i) {
        const QPointF p = plano.Ponto(desenho_.Pontos[i].X, desenho_.Pontos[i].Y);
        const double d = std::hypot(p.x() - posicao.x(), p.y() - posicao.y());
        // Strictly nearer only, so that of two coincident points the first in the section wins.
        if (d <= melhorDistancia && (melhor < 0 || d < melhorDistancia)) {
            melhor = static_cast<int>(i);
            melhorDistancia = d;
        }
    }
    return melhor;
}

void TGraficoSecaoIrregular::mousePressEvent(QMouseEvent* evento) {
    const QPoint posicao = evento->position().toPoint();
    const int indice =
        evento->button() == Qt::LeftButton || evento->button() == Qt::RightButton ? PontoProximo(posicao) : -1;
    if (indice >= 0) {
        if (evento->button() == Qt::LeftButton)
            emit PontoClicado(indice, posicao);
        else
            emit MenuDoPonto(indice, posicao);
        evento->accept();
        return;
    }
    QWidget::mousePressEvent(evento);
}

void TGraficoSecaoIrregular::mouseDoubleClickEvent(QMouseEvent* evento) {
    if (evento->button() == Qt::LeftButton) {
        const int indice = PontoProximo(evento->position().toPoint());
        if (indice >= 0) {
            emit PontoDuploClicado(indice);
            evento->accept();
            return;
        }
    }
    QWidget::mouseDoubleClickEvent(evento);
}

} // namespace sulvo
