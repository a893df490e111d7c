#pragma once

// What the three importers' fuzz targets check: a file is either refused whole, with a message that says where,
// or read to finite points that the survey rules take or refuse as they would paste.
#include "engine/Levantamento.h"
#include "intercambio/Importacao.h"
#include "tests/fuzz/FuzzComum.h"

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
    if (!l.Erro)
        for (const TPontoSecao& p : l.Levantamento.Pontos)
            Exigir(std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Rug), "points are finite");
}

} // namespace sulvo::fuzz
