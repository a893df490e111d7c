#pragma once

#include "engine/uSulvo.h"

namespace sulvo {

class TSulvoRetangular : public TSulvoR {
public:
    bool Calcular() override;
    const TDescricaoSecao& Descricao() const override { return DescricaoSecao(kRetangular); }
    std::unique_ptr<TSulvo> Copia() const override { return std::make_unique<TSulvoRetangular>(*this); }
    double ProfundidadeCritica(double Q, double z, double b) override;
};

} // namespace sulvo
