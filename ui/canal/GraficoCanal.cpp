#include "ui/canal/GraficoCanal.h"

#include "canal/Estaca.h"
#include "common/NumberFormat.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace sulvo {

TGraficoCanal::TGraficoCanal(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void TGraficoCanal::Definir(const TRota& rota, const TRemanso& remanso) {
    rota_ = rota;
    remanso_ = remanso;
    update();
}

void TGraficoCanal::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm(font());
    if (rota_.Trechos.empty() && rota_.Terreno.size() < 2) {
        g.drawText(rect(), Qt::AlignCenter, QStringLiteral("Sem terreno nem trechos"));
        return;
    }
    // The extent: the ground and the reaches along, every elevation drawn up and down.
    double x0 = std::numeric_limits<double>::max(), x1 = -x0, y0 = x0, y1 = -x0;
    auto incluir = [&](double x, double y) {
        if (!std::isfinite(x) || !std::isfinite(y))
            return;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    };
    for (const TPontoTerreno& p : rota_.Terreno)
        incluir(p.Estaca, p.Cota);
    const bool valida = VerificarRota(rota_).empty();
    std::vector<double> inicios = valida ? CotasInicio(rota_) : std::vector<double>{};
    for (std::size_t i = 0; i < inicios.size(); ++i) {
        const TTrecho& t = rota_.Trechos[i];
        incluir(t.Inicio, inicios[i]);
        incluir(t.Fim, inicios[i] - t.I * (t.Fim - t.Inicio));
    }
    if (remanso_.Valido)
        for (const TNoRemanso& n : remanso_.Nos)
            incluir(n.Estaca, n.CotaSuperficie);
    if (!(x1 > x0))
        return;
    if (!(y1 > y0))
        y1 = y0 + 1;
    const double folga = 0.08 * (y1 - y0);
    y0 -= folga, y1 += folga;
    const int esquerda = fm.horizontalAdvance(QStringLiteral("000,00")) + 10, baixo = 2 * fm.height() + 6;
    const QRectF area(esquerda, 8, width() - esquerda - 12, height() - baixo - 8);
    auto px = [&](double x) { return area.left() + (x - x0) / (x1 - x0) * area.width(); };
    auto py = [&](double y) { return area.bottom() - (y - y0) / (y1 - y0) * area.height(); };

    // Grid and labels: about eight divisions each way, on round numbers.
    auto passo = [](double faixa) {
        const double bruto = faixa / 8, base = std::pow(10, std::floor(std::log10(bruto)));
        for (double m : {1.0, 2.0, 5.0, 10.0})
            if (m * base >= bruto)
                return m * base;
        return 10 * base;
    };
    g.setPen(QPen(QColor(225, 225, 225), 1));
    const double px0 = std::max(20.0, passo(x1 - x0)), py0 = passo(y1 - y0);
    for (double x = std::ceil(x0 / px0) * px0; x <= x1; x += px0) {
        g.setPen(QPen(QColor(225, 225, 225), 1));
        g.drawLine(QPointF(px(x), area.top()), QPointF(px(x), area.bottom()));
        g.setPen(Qt::black);
        const QString texto = QString::fromStdString(FormatarEstaca(x, ',', 0));
        g.drawText(QPointF(px(x) - fm.horizontalAdvance(texto) / 2.0, area.bottom() + fm.height() + 2), texto);
    }
    for (double y = std::ceil(y0 / py0) * py0; y <= y1; y += py0) {
        g.setPen(QPen(QColor(225, 225, 225), 1));
        g.drawLine(QPointF(area.left(), py(y)), QPointF(area.right(), py(y)));
        g.setPen(Qt::black);
        const QString texto = QString::fromStdString(FormatarFixo(y, py0 < 1 ? 2 : 1, ','));
        g.drawText(QPointF(area.left() - fm.horizontalAdvance(texto) - 4, py(y) + fm.ascent() / 2.0), texto);
    }
    g.drawRect(area);
    g.drawText(QPointF(area.left(), height() - 4), QStringLiteral("Estaca (20 m)   Cota (m)"));
    g.setClipRect(area);

    auto linha = [&](const std::vector<QPointF>& pontos, const QPen& caneta) {
        if (pontos.size() < 2)
            return;
        g.setPen(caneta);
        g.drawPolyline(pontos.data(), static_cast<int>(pontos.size()));
    };
    // The water first, filled down to the bed, so the bed and the ground stay on top.
    if (remanso_.Valido && !remanso_.Nos.empty()) {
        QPainterPath agua;
        agua.moveTo(px(remanso_.Nos.front().Estaca), py(remanso_.Nos.front().CotaSuperficie));
        for (const TNoRemanso& n : remanso_.Nos)
            agua.lineTo(px(n.Estaca), py(n.CotaSuperficie));
        for (auto it = remanso_.Nos.rbegin(); it != remanso_.Nos.rend(); ++it)
            agua.lineTo(px(it->Estaca), py(it->CotaFundo));
        agua.closeSubpath();
        g.fillPath(agua, QColor(120, 180, 240, 150));
        std::vector<QPointF> superficie;
        for (const TNoRemanso& n : remanso_.Nos)
            superficie.emplace_back(px(n.Estaca), py(n.CotaSuperficie));
        linha(superficie, QPen(QColor(0, 70, 200), 2));
    }
    std::vector<QPointF> terreno;
    for (const TPontoTerreno& p : rota_.Terreno)
        terreno.emplace_back(px(p.Estaca), py(p.Cota));
    linha(terreno, QPen(QColor(140, 90, 40), 2));
    std::vector<QPointF> fundo, topo;
    for (std::size_t i = 0; i < inicios.size(); ++i) {
        const TTrecho& t = rota_.Trechos[i];
        const double fim = inicios[i] - t.I * (t.Fim - t.Inicio);
        fundo.emplace_back(px(t.Inicio), py(inicios[i]));
        fundo.emplace_back(px(t.Fim), py(fim));
        const double altura = CalcularTrecho(rota_, i).Altura;
        if (altura > 0) {
            topo.emplace_back(px(t.Inicio), py(inicios[i] + altura));
            topo.emplace_back(px(t.Fim), py(fim + altura));
        }
    }
    linha(fundo, QPen(Qt::black, 2));
    linha(topo, QPen(QColor(90, 90, 90), 1, Qt::DashLine));

    // The legend, one item a line at the plot's upper right.
    g.setClipping(false);
    const std::pair<QString, QPen> itens[] = {
        {QStringLiteral("Terreno"), QPen(QColor(140, 90, 40), 2)},
        {QStringLiteral("Fundo"), QPen(Qt::black, 2)},
        {QStringLiteral("Topo do revestimento"), QPen(QColor(90, 90, 90), 1, Qt::DashLine)},
        {QStringLiteral("Linha d'água"), QPen(QColor(0, 70, 200), 2)}};
    int largura = 0;
    for (const auto& item : itens)
        largura = std::max(largura, fm.horizontalAdvance(item.first));
    const double x = area.right() - largura - 34;
    g.fillRect(QRectF(x - 4, area.top() + 2, largura + 36, 4 * fm.height() + 6), QColor(255, 255, 255, 220));
    double y = area.top() + 4;
    for (const auto& [texto, caneta] : itens) {
        g.setPen(caneta);
        g.drawLine(QPointF(x, y + fm.height() / 2.0), QPointF(x + 22, y + fm.height() / 2.0));
        g.setPen(Qt::black);
        g.drawText(QPointF(x + 28, y + fm.ascent()), texto);
        y += fm.height();
    }
}

} // namespace sulvo
