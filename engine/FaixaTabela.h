#pragma once

#include <cmath>

namespace sulvo {

// The minimum and maximum of a coefficient picked from a roughness table, kept beside it together with the
// coefficient they were picked for: a band describes that value only, so a coefficient typed afterwards (or
// changed by a copy of the program that knows nothing of bands) is never given a band it was not picked for.
enum class TExtremoFaixa : unsigned char { Minimo, Maximo };

struct TFaixaRugosidade {
    double Normal = 0; // the coefficient picked (the table's normal value); 0: no band
    double Minimo = 0;
    double Maximo = 0;

    // All three are finite and greater than 0.
    bool Definida() const { return Positivo(Normal) && Positivo(Minimo) && Positivo(Maximo); }
    // Whether this band was picked for coefficient n (exactly: both come from the same table row).
    bool Descreve(double n) const { return Definida() && n == Normal; }
    bool operator==(const TFaixaRugosidade&) const = default;
    double Extremo(TExtremoFaixa e) const { return e == TExtremoFaixa::Minimo ? Minimo : Maximo; }

private:
    static bool Positivo(double v) { return v > 0 && std::isfinite(v); }
};

} // namespace sulvo
