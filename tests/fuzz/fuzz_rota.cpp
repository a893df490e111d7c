// The route of sulvo-calc canal on arbitrary bytes: the JSON reader refuses with its message or gives a route; the
// route's own checks refuse it with a reason or let it be calculated, and a small accepted route's reaches, stations
// and water surface are calculated without a fault, every number of a valid surface finite.
#include "canal/Remanso.h"
#include "canal/Rota.h"
#include "cli/RotaJson.h"
#include "cli/Usage.h"
#include "tests/fuzz/FuzzComum.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>

using namespace sulvo;
using sulvo::fuzz::Exigir;

namespace {

// A section naming a survey file would send the fuzzer's text to the file system: such inputs are left out.
bool NomeiaArquivo(const nlohmann::json& raiz) {
    const auto trechos = raiz.find("trechos");
    if (trechos == raiz.end() || !trechos->is_array())
        return false;
    for (const auto& t : *trechos)
        if (t.is_object())
            for (const char* chave : {"secao", "secao_fim"})
                if (const auto s = t.find(chave); s != t.end() && s->is_object())
                    if (const auto p = s->find("pontos"); p != s->end() && p->is_string())
                        return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    const nlohmann::json raiz = nlohmann::json::parse(dados, dados + tamanho, nullptr, false);
    if (raiz.is_discarded() || NomeiaArquivo(raiz))
        return 0;
    TRota rota;
    try {
        // No criteria sets here: a set named is refused as not found, with its message.
        rota = cli::LerRota(raiz, "/nonexistent");
    } catch (const cli::UsageError& e) {
        Exigir(std::string(e.what()).rfind("canal: ", 0) == 0, "the reader's refusals name the canal");
        return 0;
    }
    const std::string defeito = VerificarRota(rota);
    if (!defeito.empty())
        return 0;
    std::size_t pontos = rota.Terreno.size();
    for (const TTrecho& t : rota.Trechos)
        pontos += t.Secao.Pontos.size() + (t.SecaoFim ? t.SecaoFim->Pontos.size() : 0);
    const double extensao = rota.Trechos.back().Fim - rota.Trechos.front().Inicio;
    if (rota.Trechos.size() > 20 || pontos > 500 || extensao / rota.Espacamento > 200)
        return 0;
    for (std::size_t i = 0; i < rota.Trechos.size(); ++i)
        CalcularTrecho(rota, i);
    const std::vector<TEstacaoCanal> tabela = TabelaEstacoes(rota);
    Exigir(!tabela.empty(), "an accepted route has stations");
    const TRemanso ws = CalcularRemanso(rota);
    if (ws.Valido)
        for (const TNoRemanso& no : ws.Nos)
            Exigir(std::isfinite(no.y) && std::isfinite(no.CotaSuperficie) && std::isfinite(no.V),
                   "a valid water surface is finite at every station");
    return 0;
}
