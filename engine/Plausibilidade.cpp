#include "engine/Plausibilidade.h"

#include "common/NumberFormat.h"
#include "engine/Descricao.h"

#include <algorithm>
#include <cmath>

namespace sulvo {
namespace {

struct TFaixaDoCampo {
    const char* Chave;
    TFaixaPlausivel Faixa;
};

// n: from the smoothest surface of Chow's table (glass, lucite: 0,008) to its roughest (flood plains under dense
// willows and timber: 0,200). Slope: below 0,00001 (1 cm per km) the fall is below what a levelling survey can tell
// and the flow is ruled by the water levels downstream, not by the bed; above 0,10 the depth measured on the
// vertical is no longer the depth normal to the bed that Manning's formula assumes (Chow, sections 1-2 and 5-6).
// Depths, widths and diameters: from a gutter (1 cm of water, 10 cm of width, a 5 cm drain) to the deepest and
// widest rivers; discharge from 1 L/s to above the Amazon's floods (about 300 000 m³/s); side slopes from a wall to
// 10 horizontal per vertical, beyond which the bank is a flood plain.
constexpr const char* kChow = "Chow, Open-Channel Hydraulics, 1959, tabela 5-6";
constexpr const char* kChowDeclividade = "Chow, 1959, seções 1-2 e 5-6";
constexpr const char* kUsual = "limites usuais de canais e rios";
const TFaixaDoCampo kFaixas[] = {
    {"n", {0.008, 0.20, kChow}},    {"Rug", {0.008, 0.20, kChow}}, {"I", {0.00001, 0.10, kChowDeclividade}},
    {"Q", {0.001, 300000, kUsual}}, {"H", {0.01, 100, kUsual}},    {"b", {0.10, 1000, kUsual}},
    {"D", {0.05, 10, kUsual}},      {"z", {0, 10, kUsual}},        {"S", {0.10, 5000, kUsual}},
};

// A value with the decimals of its field, or with as many more as it needs not to read as zero.
std::string Valor(double valor, int decimais, char separador) {
    return FormatarEntrada(valor, decimais, separador);
}

std::string Limite(double valor, char separador) {
    return FormatarGeral(valor, separador, 6);
}

} // namespace

const TFaixaPlausivel* FaixaPlausivel(std::string_view chave) {
    for (const TFaixaDoCampo& f : kFaixas)
        if (chave == f.Chave)
            return &f.Faixa;
    return nullptr;
}

std::string AvisoPlausivel(const char* nome, double valor, int decimais, const TFaixaPlausivel& faixa, char separador) {
    if (!std::isfinite(valor) || (valor >= faixa.Minimo && valor <= faixa.Maximo))
        return {};
    return std::string(nome) + " = " + Valor(valor, decimais, separador) + " está fora da faixa usual, de " +
           Limite(faixa.Minimo, separador) + " a " + Limite(faixa.Maximo, separador) + " (" + faixa.Fonte +
           "); confira o valor.";
}

std::vector<std::string> AvisosPlausibilidade(const TSulvo& s, char separador) {
    std::vector<std::string> avisos;
    const TDescricaoSecao& descricao = s.Descricao();
    for (const TGrupoCampos& grupo : descricao.Grupos)
        for (const TCampoSecao& campo : grupo.Campos) {
            if (campo.Tipo != TipoValor::Real || !campo.Entrada)
                continue;
            const TFaixaPlausivel* faixa = FaixaPlausivel(campo.Chave);
            const double valor = campo.ValorReal(s);
            // A zero is a field the shape or the unknown does not use (the base of a triangle, the single n of a
            // survey whose intervals carry their own).
            if (!faixa || valor == 0)
                continue;
            if (std::string aviso =
                    AvisoPlausivel(campo.Nome ? campo.Nome : campo.Chave, valor, campo.Decimais, *faixa, separador);
                !aviso.empty())
                avisos.push_back(std::move(aviso));
        }
    if (const auto* irregular = dynamic_cast<const TSulvoIrregular*>(&s)) {
        const TFaixaPlausivel& faixa = *FaixaPlausivel("Rug");
        int fora = 0;
        double primeiro = 0;
        for (std::size_t k = 1; k < irregular->Pontos.size(); ++k) {
            const double rug = irregular->Pontos[k].Rug;
            if (rug > 0 && (rug < faixa.Minimo || rug > faixa.Maximo) && fora++ == 0)
                primeiro = rug;
        }
        if (fora == 1)
            avisos.push_back(AvisoPlausivel("O n de um intervalo", primeiro, 3, faixa, separador));
        else if (fora > 1)
            avisos.push_back(std::to_string(fora) + " intervalos têm n fora da faixa usual, de " +
                             Limite(faixa.Minimo, separador) + " a " + Limite(faixa.Maximo, separador) + " (" +
                             faixa.Fonte + "), o primeiro com " + Valor(primeiro, 3, separador) + "; confira-os.");
    }
    return avisos;
}

} // namespace sulvo
