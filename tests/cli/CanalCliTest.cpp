// sulvo-calc canal: a route described in JSON, read through the JSON library, its reaches, stations and water surface
// printed under the names the other commands use; malformed routes refused with the reason.
#include "project/ArquivoProjeto.h"
#include "project/Projeto.h"
#include "tests/cli/RunCalc.h"
#include "tests/support/PastaTemporaria.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace {

std::string Rota(const PastaTemporaria& pasta, const std::string& texto) {
    const std::string caminho = pasta / "rota.json";
    std::ofstream(caminho) << texto;
    return "canal '" + caminho + "'";
}

// 1 km of 3 m rectangle at 0,1 %, a 1 m drop at 600 m with a free fall below, an offtake at 300 m, a gate level
// that backs the water up at the end.
const char* kRota = R"({"Q": 6, "terreno": [[0, 102], [1000, 100.5]],
  "vazoes": [{"estaca": 300, "Q": 5, "nome": "Tomada"}],
  "trechos": [{"inicio": 0, "fim": 600, "cota_fundo": 100, "I": 0.001,
               "secao": {"tipo": "retangular", "b": 3, "n": 0.015, "f": 0.3}},
              {"inicio": 600, "fim": 1000, "I": 0.001, "queda": 1.0,
               "secao": {"tipo": "retangular", "b": 3, "n": 0.015, "altura": 2}}],
  "controle": {"jusante": {"cota": 99.2}}})";

} // namespace

TEST(CanalCli, TrechosEstacoesESuperficieDaAgua) {
    PastaTemporaria pasta;
    const CalcRun r = RunCalc(Rota(pasta, kRota));
    ASSERT_EQ(r.status, 0) << r.out;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    ASSERT_EQ(j["trechos"].size(), 2u);
    EXPECT_EQ(j["trechos"][0]["Q"], 6);
    EXPECT_GT(j["trechos"][0]["H"].get<double>(), j["trechos"][0]["Yc"].get<double>());
    ASSERT_EQ(j["estacoes"].size(), 51u);
    EXPECT_EQ(j["estacoes"][15]["estaca_texto"].get<std::string>().substr(0, 3), "15+");
    for (const char* chave : {"y", "cota_superficie", "V", "NF", "E", "transborda", "verificacao", "cota_fundo"})
        EXPECT_TRUE(j["estacoes"][10].contains(chave)) << chave;
    // The gate level at the end is the downstream control; the drop at 600 m has its brink at critical depth.
    bool cota = false, borda = false;
    for (const auto& c : j["controles"]) {
        cota = cota || (c["tipo"] == "cota" && c["estaca"] == 1000);
        borda = borda || (c["tipo"] == "critica" && c["estaca"] == 600);
    }
    EXPECT_TRUE(cota);
    EXPECT_TRUE(borda);
    EXPECT_FALSE(j["trechos"][0]["perfis"].empty());
}

TEST(CanalCli, RotasMalFormadasSaoRecusadas) {
    PastaTemporaria pasta;
    for (const char* texto : {R"({"Q": 6, "trechos": [)", R"({"Q": 6})", R"({"Q": "seis", "trechos": []})",
                              R"({"Q": 6, "trechos": [{"inicio": 0, "fim": 100, "I": 0.001, "cota_fundo": 1,
                                  "secao": {"tipo": "oval", "b": 1}}]})",
                              R"({"Q": 6, "trechos": [{"inicio": 100, "fim": 0, "I": 0.001, "cota_fundo": 1,
                                  "secao": {"tipo": "retangular", "b": 1, "n": 0.015}}]})"}) {
        const CalcRun r = RunCalc(Rota(pasta, texto));
        EXPECT_EQ(r.status, 2) << texto;
        EXPECT_TRUE(r.out.empty()) << texto;
    }
}

// The same route kept in a project as its canal: --projeto --canal, by name or by place, prints what canal prints.
TEST(CanalCli, OCanalDeUmProjetoImprimeOMesmoQueARota) {
    PastaTemporaria pasta;
    sulvo::TCanal canal;
    canal.Nome = "Canal Norte";
    sulvo::TRota& r = canal.Rota;
    r.Q = 6;
    r.Terreno = {{0, 102, std::nullopt}, {1000, 100.5, std::nullopt}};
    r.Vazoes = {{300, 5, "Tomada"}};
    r.Trechos.resize(2);
    r.Trechos[0].Inicio = 0, r.Trechos[0].Fim = 600, r.Trechos[0].CotaFundo = 100, r.Trechos[0].I = 0.001;
    r.Trechos[0].Secao.Forma = sulvo::TFormaCanal::Retangular;
    r.Trechos[0].Secao.b = 3, r.Trechos[0].Secao.n = 0.015, r.Trechos[0].Secao.f = 0.3;
    r.Trechos[1].Inicio = 600, r.Trechos[1].Fim = 1000, r.Trechos[1].I = 0.001, r.Trechos[1].Queda = 1;
    r.Trechos[1].Secao.Forma = sulvo::TFormaCanal::Retangular;
    r.Trechos[1].Secao.b = 3, r.Trechos[1].Secao.n = 0.015, r.Trechos[1].Secao.Altura = 2;
    r.Controle.Jusante = sulvo::TTipoControleJusante::Cota;
    r.Controle.CotaJusante = 99.2;
    sulvo::TProjeto p;
    p.AdicionarCanal(sulvo::TCanal{"Outro", r, {}});
    p.AdicionarCanal(canal);
    const std::string projeto = pasta / "canal.svo";
    sulvo::EscreverArquivoProjeto(projeto, p, '.');

    const std::string rota = Rota(pasta, kRota);
    const CalcRun esperado = RunCalc(rota), esperadoCsv = RunCalc(rota + " --csv");
    ASSERT_EQ(esperado.status, 0) << esperado.out;
    for (const char* escolha : {"'Canal Norte'", "2"}) {
        const CalcRun porProjeto = RunCalc("--projeto '" + projeto + "' --canal " + escolha);
        EXPECT_EQ(porProjeto.status, 0);
        EXPECT_EQ(porProjeto.out, esperado.out) << escolha;
        EXPECT_EQ(RunCalc("--projeto '" + projeto + "' --canal " + escolha + " --csv").out, esperadoCsv.out);
    }
    const CalcRun falta = RunCalc("--projeto '" + projeto + "' --canal 3");
    EXPECT_EQ(falta.status, 2);
    EXPECT_NE(ErroDe("--projeto '" + projeto + "' --canal 3").find("não tem o canal \"3\""), std::string::npos);
    EXPECT_EQ(RunCalc("--canal 1").status, 2);
}
