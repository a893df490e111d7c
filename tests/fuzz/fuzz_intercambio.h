#pragma once

// What the three importers' fuzz targets check: a file is either refused whole, with a message that says where,
// or read to finite points that the survey rules take or refuse as they would paste.
#include "engine/Levantamento.h"
#include "engine/uIrregular.h"
#include "intercambio/Importacao.h"
#include "tests/fuzz/FuzzComum.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace sulvo::fuzz {

inline void ConferirImportacao(std::string_view caminho, const std::uint8_t* dados, std::size_t tamanho) {
    const std::string_view conteudo(reinterpret_cast<const char*>(dados), tamanho);
    // No project file is beside a fuzz input: the units are asked, and answered.
    auto escolher = [](TPerguntaImportacao, const std::string&, const std::vector<std::string>& opcoes) {
        Exigir(!opcoes.empty(), "a question has options");
        return std::optional<std::size_t>(opcoes.size() - 1);
    };
    std::optional<TImportacao> lida;
    try {
        lida = ImportarLevantamento(std::string(caminho), conteudo, {}, escolher);
    } catch (const TErroImportacao& e) {
        Exigir(std::string_view(e.what()).size() > 10, "a refusal says where and why");
        return;
    }
    Exigir(lida.has_value(), "answered questions import");
    const auto l = LerLevantamento(lida->Texto, lida->ComCotas ? TTipoCota::Cotas : TTipoCota::Automatico);
    if (l.Erro)
        return;
    for (const TPontoSecao& p : l.Levantamento.Pontos)
        Exigir(std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Rug), "points are finite");
    if (lida->Restricoes.empty() || l.Levantamento.Pontos.size() < 2)
        return;
    // Levees, ineffective areas and obstructions, whatever their stations and elevations, leave a water level with
    // finite, non-negative area, perimeter and width.
    TSulvoIrregular s;
    s.Pontos = l.Levantamento.Pontos;
    s.Restricoes = RestricoesNaSecao(*lida, l.Levantamento.EstacaInicial,
                                     l.Levantamento.Convertido ? l.Levantamento.CotaReferencia : 0);
    s.YMinimo = 0;
    for (const TPontoSecao& p : s.Pontos)
        s.YMinimo = std::min(s.YMinimo, p.Y);
    for (double fracao : {0.3, 1.0, 1.5}) {
        const TAvaliacao a = s.AvaliarGeometria(-s.YMinimo * fracao + 1e-3);
        Exigir(std::isfinite(a.A) && std::isfinite(a.P) && std::isfinite(a.S) && a.A >= 0 && a.P >= 0 && a.S >= 0,
               "a level with restrictions has finite measures");
    }
}

} // namespace sulvo::fuzz
