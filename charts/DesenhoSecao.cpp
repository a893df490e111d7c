#include "charts/DesenhoSecao.h"

#include "charts/Eixos.h"
#include "charts/Leito.h"
#include "engine/Descricao.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace sulvo {
namespace {

// Extents of what is drawn, in metres.
struct Extremos {
    double menorX = std::numeric_limits<double>::infinity();
    double maiorX = -std::numeric_limits<double>::infinity();
    double menorY = std::numeric_limits<double>::infinity();
    double maiorY = -std::numeric_limits<double>::infinity();

    void Incluir(double x, double y) {
        if (!std::isfinite(x) || !std::isfinite(y))
            return;
        menorX = std::min(menorX, x);
        maiorX = std::max(maiorX, x);
        menorY = std::min(menorY, y);
        maiorY = std::max(maiorY, y);
    }
    bool Vazio() const { return !(menorX <= maiorX); }
};

using Plano = PlanoDesenho;

// What lies around the plot: titles, axis labels and the room they take.
struct Moldura {
    QString titulo;  // over the plot; empty for none
    QString tituloX; // under the width labels
    // Beside the depth labels, one line each, read upwards; it may state the window's exaggeration.
    std::function<QStringList(const TJanelaEscala&)> tituloY;
    bool linhasEixo = false;     // ticks on the marks, for the axis lines drawn with LinhasEixo
    bool titulosNegrito = false; // the axes' titles in bold
    bool exagerar = false;       // a flat section may be stretched upwards
    // About one mark every so many pixels, between a least and a greatest count.
    struct Marcas {
        double pixels;
        int minimo, maximo;
        int Alvo(double comprimento) const {
            return std::clamp(static_cast<int>(comprimento / pixels), minimo, maximo);
        }
    } marcasX{60, 5, 12}, marcasY{40, 4, 12};
};

QString Rotulo(double valor, const OpcoesDesenho& o) {
    return QString::fromStdString(FormatarRotuloEixo(valor, o.Decimal, o.Milhar));
}

// The plot laid out inside a rectangle, with the marks, titles and fonts its frame is drawn with.
struct Disposicao {
    Plano plano;
    QFont fonte, fonteTitulo;
    double linha = 0;
    QStringList tituloY;
    std::vector<double> marcasX, marcasY;
    double larguraRotulosY = 0;
};

// Lays the plot out inside `fora` for the extents [x0, x1] x [y0, y1], with `base` as the painter's font on device
// `d`: the window to scale depends on the plot's shape, and the plot's room on the width of the depth labels and
// title, so the layout is made again with the labels of the one before.
Disposicao Dispor(const QPaintDevice* d, const QFont& base, const QRectF& fora, double x0, double x1, double y0,
                  double y1, const Moldura& m, const OpcoesDesenho& o) {
    Disposicao r;
    r.fonte = base;
    r.fonte.setPointSizeF(o.TamanhoFonte);
    r.fonte.setBold(false);
    const QFontMetricsF metrica(r.fonte, d);
    const double linha = r.linha = metrica.height();
    // The title as large as the picture's width allows, up to a quarter above the labels.
    r.fonteTitulo = r.fonte;
    r.fonteTitulo.setPointSizeF(o.TamanhoFonte * 1.25);
    const double larguraTitulo = QFontMetricsF(r.fonteTitulo, d).horizontalAdvance(m.titulo);
    if (larguraTitulo > fora.width() - 4)
        r.fonteTitulo.setPointSizeF(std::max(1.0, r.fonteTitulo.pointSizeF() * (fora.width() - 4) / larguraTitulo));
    const QFontMetricsF metricaTitulo(r.fonteTitulo, d);

    const double topo = (m.titulo.isEmpty() ? 0.0 : metricaTitulo.height() + 4) + linha / 2 + 2;
    // Under the plot: the ticks, the width labels and the axis's title, each line whole with its descenders.
    const double embaixo = (m.linhasEixo ? 4 : 0) + 2 * linha + 6;

    Plano& plano = r.plano;
    r.tituloY = QStringList{QString()};
    r.larguraRotulosY = metrica.horizontalAdvance(Rotulo(std::min(y0, -std::fabs(y1)), o));
    double direita = 0;
    for (int passo = 0; passo < 3; ++passo) {
        const double esquerda = r.tituloY.size() * linha + 4 + r.larguraRotulosY + 4;
        plano.Area = QRectF(fora.left() + esquerda, fora.top() + topo,
                            std::max(1.0, fora.width() - esquerda - std::max(direita, fora.width() / 100)),
                            std::max(1.0, fora.height() - topo - embaixo));
        plano.Janela = JanelaEmEscala(x0, x1, y0, y1, plano.Area.width(), plano.Area.height(), m.exagerar);
        r.tituloY = m.tituloY(plano.Janela);
        // Fewer width marks where long numbers would run into each other.
        for (int alvo = m.marcasX.Alvo(plano.Area.width()); alvo >= 1; --alvo) {
            r.marcasX = MarcasEixo({plano.Janela.MinimoX, plano.Janela.MaximoX}, alvo);
            double larguraRotulos = 0;
            for (double v : r.marcasX)
                larguraRotulos = std::max(larguraRotulos, metrica.horizontalAdvance(Rotulo(v, o)));
            const double espaco = r.marcasX.size() < 2 ? plano.Area.width()
                                                       : plano.Area.width() * (r.marcasX[1] - r.marcasX[0]) /
                                                             (plano.Janela.MaximoX - plano.Janela.MinimoX);
            if (larguraRotulos + metrica.height() <= espaco)
                break;
        }
        r.marcasY = MarcasEixo({plano.Janela.MinimoY, plano.Janela.MaximoY}, m.marcasY.Alvo(plano.Area.height()));
        r.larguraRotulosY = 0;
        for (double v : r.marcasY)
            r.larguraRotulosY = std::max(r.larguraRotulosY, metrica.horizontalAdvance(Rotulo(v, o)));
        // The last width label stands centred on its mark, which may be the plot's right edge.
        direita = r.marcasX.empty() ? 0.0 : metrica.horizontalAdvance(Rotulo(r.marcasX.back(), o)) / 2 + 4;
    }
    return r;
}

// The frame of a laid-out plot: title, labels on the marks, axis titles.
void DesenharMoldura(QPainter& p, const QRectF& fora, const Disposicao& d, const Moldura& m, const OpcoesDesenho& o) {
    const QFontMetricsF metrica(d.fonte, p.device());
    const QFontMetricsF metricaTitulo(d.fonteTitulo, p.device());
    const double linha = d.linha;
    p.save();
    p.setPen(Qt::black);
    if (!m.titulo.isEmpty()) {
        p.setFont(d.fonteTitulo);
        p.drawText(QRectF(fora.left(), fora.top() + 2, fora.width(), metricaTitulo.height()), Qt::AlignCenter,
                   m.titulo);
    }
    p.setFont(d.fonte);
    const Plano& plano = d.plano;
    const QRectF& a = plano.Area;
    const double tique = m.linhasEixo ? 4 : 0;
    for (double v : d.marcasX) {
        const double x = plano.Ponto(v, 0).x();
        const QString texto = Rotulo(v, o);
        const double w = metrica.horizontalAdvance(texto);
        p.drawText(QRectF(x - w / 2 - 1, a.bottom() + tique + 2, w + 2, linha), Qt::AlignCenter, texto);
        if (m.linhasEixo)
            p.drawLine(QPointF(x, a.bottom()), QPointF(x, a.bottom() + tique));
    }
    for (double v : d.marcasY) {
        const double y = plano.Ponto(0, v).y();
        p.drawText(QRectF(a.left() - tique - 3 - d.larguraRotulosY, y - linha / 2, d.larguraRotulosY, linha),
                   Qt::AlignRight | Qt::AlignVCenter, Rotulo(v, o));
        if (m.linhasEixo)
            p.drawLine(QPointF(a.left() - tique, y), QPointF(a.left(), y));
    }
    QFont fonteTitulosEixo = d.fonte;
    fonteTitulosEixo.setBold(m.titulosNegrito);
    p.setFont(fonteTitulosEixo);
    p.drawText(QRectF(a.left(), a.bottom() + tique + 2 + linha, a.width(), linha + 2), Qt::AlignCenter, m.tituloX);
    // The depth axis's title along the plot's height, smaller where the plot is too short for it.
    double maisLonga = 0;
    for (const QString& t : d.tituloY)
        maisLonga = std::max(maisLonga, QFontMetricsF(fonteTitulosEixo, p.device()).horizontalAdvance(t));
    if (maisLonga > a.height()) {
        fonteTitulosEixo.setPointSizeF(std::max(1.0, d.fonte.pointSizeF() * a.height() / maisLonga));
        p.setFont(fonteTitulosEixo);
    }
    p.save();
    p.translate(fora.left() + 1, a.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-a.height() / 2, 0, a.height(), d.tituloY.size() * linha + 4), Qt::AlignHCenter | Qt::AlignTop,
               d.tituloY.join(QLatin1Char('\n')));
    p.restore();
    p.restore();
}

// The axis lines along the left and bottom of the plot, drawn over the fills that reach its edges.
void LinhasEixo(QPainter& p, const Plano& plano) {
    p.setPen(QPen(QColor(96, 96, 96), 1));
    p.drawLine(plano.Area.bottomLeft(), plano.Area.bottomRight());
    p.drawLine(plano.Area.bottomLeft(), plano.Area.topLeft());
}

// The region under a polyline down to the bottom of the plot, optionally carried level far beyond both ends
// (an outline's fill there covers the water's smoothed ends and the margins the scale added).
QPolygonF AreaAbaixo(const Plano& plano, const std::vector<QPointF>& linha, bool alemDasPontas) {
    QPolygonF area;
    if (linha.empty())
        return area;
    const double fundo = plano.Area.bottom() + 10;
    const double alem = alemDasPontas ? 10 * plano.Area.width() + 10 : 0;
    area << QPointF(linha.front().x() - alem, fundo) << QPointF(linha.front().x() - alem, linha.front().y());
    for (const QPointF& q : linha)
        area << q;
    area << QPointF(linha.back().x() + alem, linha.back().y()) << QPointF(linha.back().x() + alem, fundo);
    return area;
}

std::vector<QPointF> NoPlano(const Plano& plano, const SeriePontos& serie) {
    std::vector<QPointF> pontos;
    pontos.reserve(serie.size());
    for (const PontoGrafico& q : serie)
        if (std::isfinite(q.x) && std::isfinite(q.y))
            pontos.push_back(plano.Ponto(q.x, q.y));
    return pontos;
}

void Linha(QPainter& p, const std::vector<QPointF>& pontos, const QPen& caneta) {
    if (pontos.size() < 2)
        return;
    p.setPen(caneta);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(pontos.data(), static_cast<int>(pontos.size()));
}

void Preencher(QPainter& p, const QPolygonF& area, const QColor& cor) {
    p.setPen(Qt::NoPen);
    p.setBrush(cor);
    p.drawPolygon(area);
}

void Marcas(QPainter& p, const std::vector<QPointF>& pontos, double diametro) {
    p.setPen(Qt::NoPen);
    p.setBrush(cores::kContorno);
    for (const QPointF& q : pontos)
        if (std::isfinite(q.x()) && std::isfinite(q.y()))
            p.drawEllipse(q, diametro / 2, diametro / 2);
}

// The extents and frame of a regular section's drawing. Both axes follow the points drawn, with a narrow border
// so that the outline is not cut in half at the edges of the plot.
struct Preparo {
    TFaixaEixo x{0, 1}, y{-1, 0};
    Moldura m;
};

Preparo PrepararRegular(int tipo, const PontosSecao& pontos) {
    Preparo r;
    Extremos e;
    for (const SeriePontos* serie : {&pontos.contorno, &pontos.agua, &pontos.contornoSuperior})
        for (const PontoGrafico& q : *serie)
            e.Incluir(q.x, q.y);
    if (e.Vazio())
        e = {0, 1, 0, 1};
    auto alargar = [](double& a, double& b) {
        double folga = (b - a) * 0.04;
        if (folga <= 0)
            folga = std::max(std::fabs(a) * 0.1, 0.5);
        a -= folga;
        b += folga;
    };
    alargar(e.menorX, e.maiorX);
    alargar(e.menorY, e.maiorY);
    r.x = {e.menorX, e.maiorX};
    r.y = {e.menorY, e.maiorY};
    r.m.tituloX = QStringLiteral("Largura (m)");
    r.m.tituloY = [](const TJanelaEscala&) { return QStringList{QStringLiteral("Profundidade (m)")}; };
    if (tipo == kCircular)
        r.m.marcasX.minimo = 3;
    return r;
}

// The extents, water and frame of a surveyed section's drawing.
struct PreparoIrregular : Preparo {
    bool comAgua = false;
    double nivel = 0;   // the water surface's elevation, 0 at the banks
    double largura = 0; // the water runs from 0 to here
};

PreparoIrregular PrepararIrregular(const SecaoIrregularDesenho& secao) {
    PreparoIrregular r;
    Extremos e;
    double menorCota = 0;
    for (std::size_t i = 0; i < secao.Pontos.size(); ++i) {
        e.Incluir(secao.Pontos[i].X, secao.Pontos[i].Y);
        menorCota = i == 0 ? secao.Pontos[i].Y : std::min(menorCota, secao.Pontos[i].Y);
    }
    // The water surface across the whole section, at its depth above the lowest point.
    r.largura = secao.LarguraAgua.value_or(secao.Pontos.empty() ? 0.0 : secao.Pontos.back().X);
    r.comAgua = secao.Profundidade.has_value() && std::isfinite(*secao.Profundidade) && std::isfinite(r.largura);
    r.nivel = secao.Profundidade.value_or(0) + menorCota;
    if (r.comAgua) {
        e.Incluir(0, r.nivel);
        e.Incluir(r.largura, r.nivel);
    }
    if (!e.Vazio()) {
        r.x = FaixaAutomatica(e.menorX, e.maiorX);
        r.y = FaixaAutomatica(e.menorY, e.maiorY);
    }
    Moldura& m = r.m;
    m.titulo = QStringLiteral("Seção Transversal do Canal");
    m.tituloX = QStringLiteral("Largura (m)");
    m.linhasEixo = true;
    m.titulosNegrito = true;
    m.exagerar = true;
    m.marcasX = {55, 2, 6};
    m.marcasY = {1e9, 6, 6};
    m.tituloY = [](const TJanelaEscala& j) {
        QStringList titulo{QStringLiteral("Profundidade (m)")};
        if (j.Exagero > 1)
            titulo << QStringLiteral("exagero vertical %1x").arg(j.Exagero);
        return titulo;
    };
    return r;
}

// The banks over everything else, across the whole height of the plot, each named at the top over its own
// overbank (over the channel when the name would leave the plot there), so that two banks close together keep
// their names apart.
void Margens(QPainter& p, const Plano& plano, const SecaoIrregularDesenho& secao, const OpcoesDesenho& opcoes) {
    QFont fonte = p.font();
    fonte.setPointSizeF(opcoes.TamanhoFonte * 0.95);
    p.setFont(fonte);
    const QFontMetricsF metrica(fonte, p.device());
    const QRectF& a = plano.Area;
    QRectF primeiro;
    const std::pair<std::optional<double>, QString> margens[] = {
        {secao.MargemEsquerda, QStringLiteral("Margem esquerda")},
        {secao.MargemDireita, QStringLiteral("Margem direita")}};
    for (int k = 0; k < 2 && !secao.Pontos.empty(); ++k) {
        const auto& [margem, nome] = margens[k];
        const bool esquerda = k == 0;
        if (!margem || *margem < plano.Janela.MinimoX || *margem > plano.Janela.MaximoX)
            continue;
        const double xm = plano.Ponto(*margem, 0).x();
        // Crisp: a dashed line smoothed over two pixel columns would read as a grey band.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(QColor(60, 60, 60), 1, Qt::DashLine));
        p.drawLine(QPointF(xm, a.top()), QPointF(xm, a.bottom()));
        p.setRenderHint(QPainter::Antialiasing);
        const double w = metrica.horizontalAdvance(nome) + 6;
        double inicio = esquerda ? xm - 3 - w : xm + 3;
        if (inicio < a.left() || inicio + w > a.right())
            inicio = esquerda ? xm + 3 : xm - 3 - w;
        inicio = std::clamp(inicio, a.left(), std::max(a.left(), a.right() - w));
        QRectF caixa(inicio, a.top() + 2, w, metrica.height() + 2);
        if (!esquerda && caixa.intersects(primeiro))
            caixa.translate(0, caixa.height() + 2);
        if (esquerda)
            primeiro = caixa;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawRect(caixa);
        p.setPen(Qt::black);
        p.drawText(caixa, Qt::AlignCenter, nome);
    }
}

// Lays the plot out on the painter's device and draws its frame; what follows is clipped to the plot.
Plano Emoldurar(QPainter& p, const QRectF& area, const Preparo& r, const OpcoesDesenho& opcoes) {
    p.setRenderHint(QPainter::Antialiasing);
    const Disposicao d =
        Dispor(p.device(), p.font(), area, r.x.Minimo, r.x.Maximo, r.y.Minimo, r.y.Maximo, r.m, opcoes);
    DesenharMoldura(p, area, d, r.m, opcoes);
    p.setClipRect(d.plano.Area.adjusted(-2, -2, 2, 2));
    return d.plano;
}

} // namespace

QPointF PlanoDesenho::Ponto(double x, double y) const {
    const double largura = Janela.MaximoX - Janela.MinimoX, altura = Janela.MaximoY - Janela.MinimoY;
    return {Area.left() + (x - Janela.MinimoX) / largura * Area.width(),
            Area.bottom() - (y - Janela.MinimoY) / altura * Area.height()};
}

PlanoDesenho PlanoSecaoRegular(const QPaintDevice* dispositivo, const QFont& fonte, const QRectF& area, int tipo,
                               const PontosSecao& pontos, const OpcoesDesenho& opcoes) {
    const Preparo r = PrepararRegular(tipo, pontos);
    return Dispor(dispositivo, fonte, area, r.x.Minimo, r.x.Maximo, r.y.Minimo, r.y.Maximo, r.m, opcoes).plano;
}

PlanoDesenho PlanoSecaoIrregular(const QPaintDevice* dispositivo, const QFont& fonte, const QRectF& area,
                                 const SecaoIrregularDesenho& secao, const OpcoesDesenho& opcoes) {
    const PreparoIrregular r = PrepararIrregular(secao);
    return Dispor(dispositivo, fonte, area, r.x.Minimo, r.x.Maximo, r.y.Minimo, r.y.Maximo, r.m, opcoes).plano;
}

PlanoDesenho DesenharSecaoRegular(QPainter& p, const QRectF& area, int tipo, const PontosSecao& pontos,
                                  const OpcoesDesenho& opcoes) {
    p.save();
    const Plano plano = Emoldurar(p, area, PrepararRegular(tipo, pontos), opcoes);
    // Back to front: the water filled down to the bottom of the plot, then the fill under the outline in the
    // background colour, carried level beyond the ends, so that blue shows inside the section only.
    const std::vector<QPointF> agua = NoPlano(plano, pontos.agua);
    const std::vector<QPointF> contorno = NoPlano(plano, pontos.contorno);
    Preencher(p, AreaAbaixo(plano, agua, false), cores::kAguaRegular);
    Linha(p, agua, QPen(cores::kLinhaAgua, 2));
    Preencher(p, AreaAbaixo(plano, contorno, true), opcoes.Fundo);
    QPen vermelho(cores::kContorno, 3);
    vermelho.setJoinStyle(Qt::RoundJoin);
    vermelho.setCapStyle(Qt::FlatCap);
    Linha(p, contorno, vermelho);
    if (tipo == kCircular) {
        // The upper arc last, so that its red stays over the water that follows it closely on its steep sides.
        Linha(p, NoPlano(plano, pontos.contornoSuperior), vermelho);
    } else {
        Marcas(p, contorno, 5);
    }
    p.restore();
    return plano;
}

PlanoDesenho DesenharSecaoIrregular(QPainter& p, const QRectF& area, const SecaoIrregularDesenho& secao,
                                    const OpcoesDesenho& opcoes) {
    const PreparoIrregular r = PrepararIrregular(secao);
    p.save();
    const Plano plano = Emoldurar(p, area, r, opcoes);
    // The bed at the plot's resolution: the points themselves, or for a survey denser than the pixels the band it
    // covers in each pixel column.
    SeriePontos pontos;
    pontos.reserve(secao.Pontos.size());
    for (const TPontoSecao& q : secao.Pontos)
        if (std::isfinite(q.X) && std::isfinite(q.Y))
            pontos.push_back({q.X, q.Y});
    const LeitoNaGrade leito =
        ReduzirLeito(pontos, {plano.Janela.MinimoX, plano.Janela.MaximoX}, {plano.Janela.MinimoY, plano.Janela.MaximoY},
                     static_cast<int>(plano.Area.width()), static_cast<int>(plano.Area.height()));
    const std::vector<QPointF> base = NoPlano(plano, leito.Base);
    // The water filled down to the bottom of the plot, the ground below the bed over it in the background
    // colour, carried beyond the banks and outlined in it too, so that the water's smoothed edges and line ends
    // do not show through; the bed on top.
    if (r.comAgua) {
        const std::vector<QPointF> agua{plano.Ponto(0, r.nivel), plano.Ponto(r.largura, r.nivel)};
        Preencher(p, AreaAbaixo(plano, agua, false), cores::kAguaIrregular);
        Linha(p, agua, QPen(cores::kLinhaAgua, 2));
    }
    // Before the ground covers what lies below the bed: no water beyond a levee that holds, the still water of an
    // ineffective area hatched.
    const double xMin = secao.Pontos.empty() ? 0 : secao.Pontos.front().X;
    const double xMax = secao.Pontos.empty() ? 0 : secao.Pontos.back().X;
    const double fundoPlano = plano.Janela.MinimoY;
    for (const TRestricaoSecao& q : secao.Restricoes) {
        if (!r.comAgua || !RestricaoAtiva(q, r.nivel))
            continue;
        if (q.Tipo == TTipoRestricao::DiqueEsquerdo || q.Tipo == TTipoRestricao::DiqueDireito) {
            const bool esquerdo = q.Tipo == TTipoRestricao::DiqueEsquerdo;
            const QRectF seco(plano.Ponto(esquerdo ? xMin : q.XInicio, r.nivel),
                              plano.Ponto(esquerdo ? q.XInicio : xMax, fundoPlano));
            p.fillRect(seco.normalized().adjusted(esquerdo ? -3 : 0, -2, esquerdo ? 0 : 3, 0), opcoes.Fundo);
        } else if (q.Tipo != TTipoRestricao::Obstrucao) {
            const QRectF parada(plano.Ponto(q.XInicio, r.nivel), plano.Ponto(q.XFim, fundoPlano));
            p.fillRect(parada.normalized(), QBrush(QColor(0, 60, 140), Qt::BDiagPattern));
        }
    }
    const QPolygonF chao = AreaAbaixo(plano, base, true);
    p.setPen(QPen(opcoes.Fundo, 2));
    p.setBrush(opcoes.Fundo);
    p.drawPolygon(chao);
    for (const TRestricaoSecao& q : secao.Restricoes) {
        if (q.Tipo == TTipoRestricao::Obstrucao) {
            // Blocked up to its top, standing on whatever ground is there.
            const QRectF bloco(plano.Ponto(q.XInicio, q.Y), plano.Ponto(q.XFim, fundoPlano));
            p.setPen(QPen(QColor(70, 70, 70), 1));
            p.setBrush(QBrush(QColor(150, 150, 150)));
            p.drawRect(bloco.normalized());
        } else if (q.Tipo == TTipoRestricao::DiqueEsquerdo || q.Tipo == TTipoRestricao::DiqueDireito) {
            // A post from below the plot up to the crest: the levee's station and its top.
            p.setPen(QPen(QColor(120, 70, 20), 3, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(plano.Ponto(q.XInicio, q.Y), plano.Ponto(q.XInicio, fundoPlano));
        } else if (!r.comAgua) {
            // Without water the ineffective area is shown by its extent and top, dashed.
            p.setPen(QPen(QColor(0, 60, 140), 1, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawLine(plano.Ponto(q.XInicio, q.Y), plano.Ponto(q.XFim, q.Y));
        }
    }
    QPen vermelho(cores::kContorno, 2);
    vermelho.setJoinStyle(Qt::RoundJoin);
    if (leito.Reduzido) {
        // The band between the upper and lower edges, filled and outlined in red.
        QPolygonF faixa;
        for (const QPointF& q : NoPlano(plano, leito.Topo))
            faixa << q;
        for (auto q = base.rbegin(); q != base.rend(); ++q)
            faixa << *q;
        p.setPen(vermelho);
        p.setBrush(cores::kContorno);
        p.drawPolygon(faixa);
    } else {
        Linha(p, base, vermelho);
    }
    Marcas(p, NoPlano(plano, leito.Marcas), 3);
    if (secao.Destacado >= 0 && static_cast<std::size_t>(secao.Destacado) < secao.Pontos.size()) {
        // The point selected in the point table, ringed so that it can be found among thousands.
        const TPontoSecao& q = secao.Pontos[static_cast<std::size_t>(secao.Destacado)];
        p.setPen(QPen(QColor(0, 128, 0), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(plano.Ponto(q.X, q.Y), 5.5, 5.5);
    }
    p.setClipping(false);
    LinhasEixo(p, plano);
    Margens(p, plano, secao, opcoes);
    p.restore();
    return plano;
}

QImage ImagemDoDesenho(QSize tamanho, double escala, const QColor& fundo, const Desenho& desenho) {
    QImage imagem(tamanho * escala, QImage::Format_RGB32);
    imagem.setDevicePixelRatio(escala);
    imagem.fill(fundo);
    QPainter pintor(&imagem);
    desenho(pintor, QRectF(QPointF(0, 0), QSizeF(tamanho)));
    return imagem;
}

} // namespace sulvo
