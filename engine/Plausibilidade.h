#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sulvo {

class TSulvo;
struct TCampoSecao;

// The range in which a quantity of an open channel is usually found. A value outside it is calculated all the same
// (a laboratory flume, a great river), but it is more often a slip of the keyboard (a "." typed for ",", a slope
// given in % or a discharge in L/s), so the field, the page, the report and sulvo-calc say so beside the results.
struct TFaixaPlausivel {
    double Minimo;
    double Maximo;
    const char* Fonte; // where the range comes from, as the warning quotes it
};

// The usual range of the field of key `chave` ("Q", "H", "I", "n", "b", "z", "D", "Rug" for an interval's n);
// nullptr for a field without one.
const TFaixaPlausivel* FaixaPlausivel(std::string_view chave);

// The warning for `valor` of the field named `nome` outside `faixa`, the value with `decimais` decimals (more when
// it needs them to show anything but zero); empty inside it.
std::string AvisoPlausivel(const char* nome, double valor, int decimais, const TFaixaPlausivel& faixa, char separador);

// The warnings for every given or solved value of the section outside its usual range, in the description's order
// (then the intervals' coefficients of a surveyed section, one warning for all of them).
std::vector<std::string> AvisosPlausibilidade(const TSulvo& s, char separador);

} // namespace sulvo
