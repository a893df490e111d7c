#pragma once

#include "canal/Remanso.h"
#include "canal/Rota.h"

#include <QWidget>

// The canal's profile along its axis: the ground, the bed with its drops, the lining's top and the water surface,
// stations below in the 20 m notation, elevations at the left. Drawn with QPainter over the route as it stands.
namespace sulvo {

class TGraficoCanal : public QWidget {
    Q_OBJECT
public:
    explicit TGraficoCanal(QWidget* parent = nullptr);
    // The route and its water surface (Valido false: ground and bed only).
    void Definir(const TRota& rota, const TRemanso& remanso);
    QSize minimumSizeHint() const override { return {200, 120}; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    TRota rota_;
    TRemanso remanso_;
};

} // namespace sulvo
