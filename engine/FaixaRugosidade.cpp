#include "engine/FaixaRugosidade.h"

#include "common/NumberFormat.h"
#include "engine/Descricao.h"
#include "engine/uSulvo.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>

namespace sulvo {
namespace {

// The unknown solved on a copy with one end of the band; nothing when the copy has no solution.
std::optional<double> ResolverCom(const TSulvo& secao, const TCampoSecao& campo, TExtremoFaixa e) {
    std::unique_ptr<TSulvo> copia = secao.Copia();
    if (!copia->UsarExtremoFaixa(e))
        return std::nullopt;
    copia->DefinirPrompt(SilentPrompt::instance());
    if (!copia->Calcular() || !(copia->A > 0))
        return std::nullopt;
    const double valor = campo.ValorReal(*copia);
    return std::isfinite(valor) ? std::optional<double>(valor) : std::nullopt;
}

} // namespace

std::optional<TResultadoFaixa> CalcularFaixaN(const TSulvo& secao) {
    const TDescricaoSecao& d = secao.Descricao();
    const int k = secao.Incognita;
    // The roughness unknown (of every section, the irregular section's single n included) is what the band
    // would vary: there is nothing to carry the band to.
    if (k > d.MaximoIncognita() || k == static_cast<int>(IncognitaComum::Rugosidade))
        return std::nullopt;
    // An unknown that solves two fields (the circle's diameter and depth) is shown by its first.
    const TCampoSecao* campo = d.Campo(*d.Incognitas[static_cast<std::size_t>(k)].Campos.begin());
    if (!campo || campo->Tipo != TipoValor::Real)
        return std::nullopt;
    const std::optional<double> comMinimo = ResolverCom(secao, *campo, TExtremoFaixa::Minimo);
    const std::optional<double> comMaximo = ResolverCom(secao, *campo, TExtremoFaixa::Maximo);
    if (!comMinimo && !comMaximo)
        return std::nullopt;
    // One end without a solution is itself the answer an engineer needs: the channel fails if it turns out that
    // rough (or, for a depth near a pipe's largest discharge, that smooth).
    if (!comMinimo || !comMaximo) {
        const double valor = comMinimo ? *comMinimo : *comMaximo;
        return TResultadoFaixa{campo, campo->ValorReal(secao), valor, valor, comMinimo ? "n máximo" : "n mínimo"};
    }
    // A rougher channel carries less at a given depth and needs more depth, slope or width for a given
    // discharge, so the minimum n may give either end: the band is given in the order of the values.
    return TResultadoFaixa{campo, campo->ValorReal(secao), std::min(*comMinimo, *comMaximo),
                           std::max(*comMinimo, *comMaximo)};
}

std::string TextoFaixaN(const TResultadoFaixa& faixa, char separador, bool unidadeRelatorio) {
    const TCampoSecao& c = *faixa.Campo;
    const char* unidade = unidadeRelatorio ? c.UnidadeRelatorio : c.Unidade;
    const std::string sufixo = unidade ? std::string(" ") + unidade : std::string();
    auto numero = [&](double v) { return FormatarFixo(v, c.Decimais, separador); };
    if (faixa.SemSolucao) {
        const std::string resolvido = std::string_view(faixa.SemSolucao) == "n máximo" ? "n mínimo" : "n máximo";
        return std::string(c.Nome) + ": " + numero(faixa.Valor) + sufixo + " (" + numero(faixa.Minimo) + sufixo +
               " com " + resolvido + "; sem solução com " + faixa.SemSolucao + ")";
    }
    return std::string(c.Nome) + ": " + numero(faixa.Valor) + sufixo + " (" + numero(faixa.Minimo) + " a " +
           numero(faixa.Maximo) + sufixo + " com n mínimo e máximo)";
}

} // namespace sulvo
