#pragma once

#include "engine/uSulvo.h"

namespace sulvo {

class TSulvoTriangular : public TSulvoR {
public:
    bool Calcular() override;
    const TDescricaoSecao& Descricao() const override { return DescricaoSecao(kTriangular); }
    std::unique_ptr<TSulvo> Copia() const override { return std::make_unique<TSulvoTriangular>(*this); }
    double ProfundidadeCritica(double Q, double z, double b) override;
};

} // namespace sulvo
