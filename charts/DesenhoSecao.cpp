#include "charts/DesenhoSecao.h"

#include "charts/Eixos.h"
#include "common/EscalaGrafico.h"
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

// The plot: the window in metres shown over a rectangle of the paint device, y growing upwards.
struct Plano {
    QRectF area;
    TJanelaEscala janela;

    QPointF Ponto(double x, double y) const {
        const double largura = janela.MaximoX - janela.MinimoX, altura = janela.MaximoY - janela.MinimoY;
        return {area.left() + (x - janela.MinimoX) / largura * area.width(),
                area.bottom() - (y - janela.MinimoY) / altura * area.height()};
    }
};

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

// Lays the plot out inside `fora` for the extents [x0, x1] x [y0, y1] and draws its frame: the window to scale
// depends on the plot's shape, and the plot's room on the width of the depth labels and title, so the layout
// is made again with the labels of the one before.
Plano DesenharMoldura(QPainter& p, const QRectF& fora, double x0, double x1, double y0, double y1, const Moldura& m,
                      const OpcoesDesenho& o) {
    QFont fonte = p.font();
    fonte.setPointSizeF(o.TamanhoFonte);
    fonte.setBold(false);
    const QFontMetricsF metrica(fonte, p.device());
    const double linha = metrica.height();
    // The title as large as the picture's width allows, up to a quarter above the labels.
    QFont fonteTitulo = fonte;
    fonteTitulo.setPointSizeF(o.TamanhoFonte * 1.25);
    const double larguraTitulo = QFontMetricsF(fonteTitulo, p.device()).horizontalAdvance(m.titulo);
    if (larguraTitulo > fora.width() - 4)
        fonteTitulo.setPointSizeF(std::max(1.0, fonteTitulo.pointSizeF() * (fora.width() - 4) / larguraTitulo));
    const QFontMetricsF metricaTitulo(fonteTitulo, p.device());

    const double topo = (m.titulo.isEmpty() ? 0.0 : metricaTitulo.height() + 4) + linha / 2 + 2;
    const double base = 2 * linha + 6;

    Plano plano;
    QStringList tituloY{QString()};
    std::vector<double> marcasX, marcasY;
    double larguraRotulosY = metrica.horizontalAdvance(Rotulo(std::min(y0, -std::fabs(y1)), o));
    double direita = 0;
    for (int passo = 0; passo < 3; ++passo) {
        const double esquerda = tituloY.size() * linha + 4 + larguraRotulosY + 4;
        plano.area = QRectF(fora.left() + esquerda, fora.top() + topo,
                            std::max(1.0, fora.width() - esquerda - std::max(direita, fora.width() / 100)),
                            std::max(1.0, fora.height() - topo - base));
        plano.janela = JanelaEmEscala(x0, x1, y0, y1, plano.area.width(), plano.area.height(), m.exagerar);
        tituloY = m.tituloY(plano.janela);
        // Fewer width marks where long numbers would run into each other.
        for (int alvo = m.marcasX.Alvo(plano.area.width()); alvo >= 1; --alvo) {
            marcasX = MarcasEixo({plano.janela.MinimoX, plano.janela.MaximoX}, alvo);
            double larguraRotulos = 0;
            for (double v : marcasX)
                larguraRotulos = std::max(larguraRotulos, metrica.horizontalAdvance(Rotulo(v, o)));
            const double espaco = marcasX.size() < 2 ? plano.area.width()
                                                     : plano.area.width() * (marcasX[1] - marcasX[0]) /
                                                           (plano.janela.MaximoX - plano.janela.MinimoX);
            if (larguraRotulos + metrica.height() <= espaco)
                break;
        }
        marcasY = MarcasEixo({plano.janela.MinimoY, plano.janela.MaximoY}, m.marcasY.Alvo(plano.area.height()));
        larguraRotulosY = 0;
        for (double v : marcasY)
            larguraRotulosY = std::max(larguraRotulosY, metrica.horizontalAdvance(Rotulo(v, o)));
        // The last width label stands centred on its mark, which may be the plot's right edge.
        direita = marcasX.empty() ? 0.0 : metrica.horizontalAdvance(Rotulo(marcasX.back(), o)) / 2 + 4;
    }

    p.save();
    p.setPen(Qt::black);
    if (!m.titulo.isEmpty()) {
        p.setFont(fonteTitulo);
        p.drawText(QRectF(fora.left(), fora.top() + 2, fora.width(), metricaTitulo.height()), Qt::AlignCenter,
                   m.titulo);
    }
    p.setFont(fonte);
    const QRectF& a = plano.area;
    const double tique = m.linhasEixo ? 4 : 0;
    for (double v : marcasX) {
        const double x = plano.Ponto(v, 0).x();
        const QString texto = Rotulo(v, o);
        const double w = metrica.horizontalAdvance(texto);
        p.drawText(QRectF(x - w / 2 - 1, a.bottom() + tique + 2, w + 2, linha), Qt::AlignCenter, texto);
        if (m.linhasEixo)
            p.drawLine(QPointF(x, a.bottom()), QPointF(x, a.bottom() + tique));
    }
    for (double v : marcasY) {
        const double y = plano.Ponto(0, v).y();
        p.drawText(QRectF(a.left() - tique - 3 - larguraRotulosY, y - linha / 2, larguraRotulosY, linha),
                   Qt::AlignRight | Qt::AlignVCenter, Rotulo(v, o));
        if (m.linhasEixo)
            p.drawLine(QPointF(a.left() - tique, y), QPointF(a.left(), y));
    }
    QFont fonteTitulosEixo = fonte;
    fonteTitulosEixo.setBold(m.titulosNegrito);
    p.setFont(fonteTitulosEixo);
    p.drawText(QRectF(a.left(), a.bottom() + tique + 2 + linha, a.width(), linha + 2), Qt::AlignCenter, m.tituloX);
    // The depth axis's title along the plot's height, smaller where the plot is too short for it.
    double maisLonga = 0;
    for (const QString& t : tituloY)
        maisLonga = std::max(maisLonga, QFontMetricsF(fonteTitulosEixo, p.device()).horizontalAdvance(t));
    if (maisLonga > a.height()) {
        fonteTitulosEixo.setPointSizeF(std::max(1.0, fonte.pointSizeF() * a.height() / maisLonga));
        p.setFont(fonteTitulosEixo);
    }
    p.save();
    p.translate(fora.left() + 1, a.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-a.height() / 2, 0, a.height(), tituloY.size() * linha + 4), Qt::AlignHCenter | Qt::AlignTop,
               tituloY.join(QLatin1Char('\n')));
    p.restore();
    p.restore();
    return plano;
}

// The axis lines along the left and bottom of the plot, drawn over the fills that reach its edges.
void LinhasEixo(QPainter& p, const Plano& plano) {
    p.setPen(QPen(QColor(96, 96, 96), 1));
    p.drawLine(plano.area.bottomLeft(), plano.area.bottomRight());
    p.drawLine(plano.area.bottomLeft(), plano.area.topLeft());
}

// The region under a polyline down to the bottom of the plot, optionally carried level far beyond both ends
// (an outline's fill there covers the water's smoothed ends and the margins the scale added).
QPolygonF AreaAbaixo(const Plano& plano, const std::vector<QPointF>& linha, bool alemDasPontas) {
    QPolygonF area;
    if (linha.empty())
        return area;
    const double fundo = plano.area.bottom() + 10;
    const double alem = alemDasPontas ? 10 * plano.area.width() + 10 : 0;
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

} // namespace

void DesenharSecaoRegular(QPainter& p, const QRectF& area, int tipo, const PontosSecao& pontos,
                          const OpcoesDesenho& opcoes) {
    // Both axes follow the points drawn, with a narrow border so that the outline is not cut in half at the
    // edges of the plot.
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
    const bool circular = tipo == kCircular;
    Moldura m;
    m.tituloX = QStringLiteral("Largura (m)");
    m.tituloY = [](const TJanelaEscala&) { return QStringList{QStringLiteral("Profundidade (m)")}; };
    if (circular)
        m.marcasX.minimo = 3;

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const Plano plano = DesenharMoldura(p, area, e.menorX, e.maiorX, e.menorY, e.maiorY, m, opcoes);
    p.setClipRect(plano.area.adjusted(-2, -2, 2, 2));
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
    if (circular) {
        // The upper arc last, so that its red stays over the water that follows it closely on its steep sides.
        Linha(p, NoPlano(plano, pontos.contornoSuperior), vermelho);
    } else {
        Marcas(p, contorno, 5);
    }
    p.restore();
}

void DesenharSecaoIrregular(QPainter& p, const QRectF& area, const SecaoIrregularDesenho& secao,
                            const OpcoesDesenho& opcoes) {
    Extremos e;
    double menorCota = 0;
    for (std::size_t i = 0; i < secao.Pontos.size(); ++i) {
        e.Incluir(secao.Pontos[i].X, secao.Pontos[i].Y);
        menorCota = i == 0 ? secao.Pontos[i].Y : std::min(menorCota, secao.Pontos[i].Y);
    }
    // The water surface across the whole section, at its depth above the lowest point.
    const double largura = secao.Pontos.empty() ? 0.0 : secao.Pontos.back().X;
    const bool comAgua = secao.Profundidade.has_value() && std::isfinite(*secao.Profundidade);
    const double nivel = secao.Profundidade.value_or(0) + menorCota;
    if (comAgua) {
        e.Incluir(0, nivel);
        e.Incluir(largura, nivel);
    }
    TFaixaEixo x{0, 1}, y{-1, 0};
    if (!e.Vazio()) {
        x = FaixaAutomatica(e.menorX, e.maiorX);
        y = FaixaAutomatica(e.menorY, e.maiorY);
    }
    Moldura m;
    m.titulo = QStringLiteral("Seção Transversal do Sulvo");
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

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const Plano plano = DesenharMoldura(p, area, x.Minimo, x.Maximo, y.Minimo, y.Maximo, m, opcoes);
    p.setClipRect(plano.area.adjusted(-2, -2, 2, 2));
    std::vector<QPointF> leito;
    leito.reserve(secao.Pontos.size());
    for (const TPontoSecao& q : secao.Pontos)
        if (std::isfinite(q.X) && std::isfinite(q.Y))
            leito.push_back(plano.Ponto(q.X, q.Y));
    // The water filled down to the bottom of the plot, the ground below the bed over it in the background
    // colour, carried beyond the banks and outlined in it too, so that the water's smoothed edges and line ends
    // do not show through; the bed on top.
    if (comAgua) {
        const std::vector<QPointF> agua{plano.Ponto(0, nivel), plano.Ponto(largura, nivel)};
        Preencher(p, AreaAbaixo(plano, agua, false), cores::kAguaIrregular);
        Linha(p, agua, QPen(cores::kLinhaAgua, 2));
    }
    const QPolygonF chao = AreaAbaixo(plano, leito, true);
    p.setPen(QPen(opcoes.Fundo, 2));
    p.setBrush(opcoes.Fundo);
    p.drawPolygon(chao);
    QPen vermelho(cores::kContorno, 2);
    vermelho.setJoinStyle(Qt::RoundJoin);
    Linha(p, leito, vermelho);
    Marcas(p, leito, 3);
    p.setClipping(false);
    LinhasEixo(p, plano);

    // The banks over everything else, across the whole height of the plot, each named at the top over its own
    // overbank (over the channel when the name would leave the plot there), so that two banks close together
    // keep their names apart.
    QFont fonte = p.font();
    fonte.setPointSizeF(opcoes.TamanhoFonte * 0.95);
    p.setFont(fonte);
    const QFontMetricsF metrica(fonte, p.device());
    const QRectF& a = plano.area;
    QRectF primeiro;
    const std::pair<std::optional<double>, QString> margens[] = {
        {secao.MargemEsquerda, QStringLiteral("Margem esquerda")},
        {secao.MargemDireita, QStringLiteral("Margem direita")}};
    for (int k = 0; k < 2 && !secao.Pontos.empty(); ++k) {
        const auto& [margem, nome] = margens[k];
        const bool esquerda = k == 0;
        if (!margem || *margem < plano.janela.MinimoX || *margem > plano.janela.MaximoX)
            continue;
        const double xm = plano.Ponto(*margem, 0).x();
        // Crisp, as on the page: a dashed line smoothed over two pixel columns would read as a grey band.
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
    p.restore();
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
