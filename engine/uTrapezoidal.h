#pragma once

#include "engine/uSulvo.h"

namespace sulvo {

// The unknowns of the section; the values are the project file's "Incognita".
enum class IncognitaTrapezoidal : std::uint8_t { Vazao, Profundidade, Declividade, Rugosidade, Talude, Largura };

class TSulvoTrapezoidal : public TSulvoR {
public:
    bool Calcular() override;
    const TDescricaoSecao& Descricao() const override;
    std::unique_ptr<TSulvo> Copia() const override { return std::make_unique<TSulvoTrapezoidal>(*this); }
    double ProfundidadeCritica(double Q, double z, double b) override;
};

} // namespace sulvo
