// sulvo-calc canal ROTA.json: a canal described in a small JSON file, its reaches sized and checked and its water
// surface computed, printed as JSON (or, with --csv, the stations table).
//
//   {"Q": 25.0, "terreno": [[0, 105.2], [20, 105.0], ...],
//    "vazoes": [{"estaca": 800, "Q": 27.5, "nome": "Tomada 3"}],
//    "trechos": [{"inicio": 0, "fim": 1000, "cota_fundo": 100.0, "I": 0.0005, "queda": 0,
//                 "secao": {"tipo": "trapezoidal", "b": 4, "z": 1.5, "n": 0.025, "f": 0.5},
//                 "criterios": "DAEE", "revestimento": "Terra"}, ...],
//    "controle": {"jusante": {"cota": 101.8}}}
//
// Stations are metres. "tipo" is "triangular", "trapezoidal", "retangular" or "irregular" (with "pontos", a survey
// file or [[x, y, n], ...] in the section's frame); "altura" (the lining's height) and "alfa" are optional. The
// downstream control is {"cota": m}, {"tipo": "critica"} or {"tipo": "normal"} (the default); the upstream one,
// {"y": m} or {"tipo": "critica"}. "espacamento" sets the stations table (20 m).
#include "canal/Estaca.h"
#include "canal/Remanso.h"
#include "canal/Rota.h"
#include "cli/Argumentos.h"
#include "cli/CriteriosCli.h"
#include "cli/Json.h"
#include "cli/RotaJson.h"
#include "cli/Usage.h"
#include "common/NumberFormat.h"
#include "common/Pastas.h"
#include "project/Regional.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace sulvo::cli {
namespace {

using nlohmann::json;

std::string Opcional(double valor) {
    return std::isfinite(valor) ? JsonNumero(valor) : "null";
}

std::string JsonTrecho(const TRota& rota, std::size_t i, const TResultadoTrecho& r, const TRemanso& ws) {
    const TTrecho& t = rota.Trechos[i];
    JsonObject o;
    o.Numero("inicio", t.Inicio);
    o.Numero("fim", t.Fim);
    o.Numero("Q", r.Q);
    o.Numero("I", t.I);
    o.Bruto("H", r.H ? JsonNumero(*r.H) : "null");
    o.Numero("Yc", r.Yc);
    o.Bruto("V", r.H ? JsonNumero(r.V) : "null");
    o.Bruto("NF", r.H ? JsonNumero(r.NF) : "null");
    o.Bruto("E", r.H ? JsonNumero(r.E) : "null");
    o.Numero("altura", r.Altura);
    o.Numero("declividade_maxima", r.DeclividadeMaxima);
    o.Bruto("quedas_propostas", Lista(r.QuedasPropostas, [](const TQuedaProposta& q) {
                JsonObject item;
                item.Numero("estaca", q.Estaca);
                item.Numero("altura", q.Altura);
                return item.Fechar();
            }));
    std::vector<TPerfil> perfis;
    for (const TPerfil& p : ws.Perfis)
        if (p.Trecho == i)
            perfis.push_back(p);
    o.Bruto("perfis", Lista(perfis, [](const TPerfil& p) {
                JsonObject item;
                item.Texto("tipo", p.Tipo);
                item.Numero("inicio", p.Inicio);
                item.Numero("fim", p.Fim);
                return item.Fechar();
            }));
    std::vector<std::string> avisos;
    if (!r.Motivo.empty())
        avisos.push_back(r.Motivo);
    if (!r.Diagnostico.empty())
        avisos.push_back(r.Diagnostico);
    o.Bruto("avisos", ListaDeTextos(avisos));
    o.Bruto("mensagens", "[]");
    std::string json = o.Fechar();
    if (r.Verificacao) {
        TVerificacao v = *r.Verificacao;
        v.Conjunto = t.Criterios ? t.Criterios->Nome : std::string();
        AnexarVerificacao(json, v);
    }
    return json;
}

} // namespace

int CalcularCanal(const std::vector<std::string>& args, std::string& saida) {
    std::string arquivo;
    bool csv = false;
    for (const std::string& a : args) {
        if (a == "--csv")
            csv = true;
        else if (arquivo.empty() && !a.empty() && a[0] != '-')
            arquivo = a;
        else
            throw UsageError("canal: argumento inesperado \"" + a + "\"");
    }
    if (arquivo.empty())
        throw UsageError("canal: falta o arquivo da rota (sulvo-calc canal ROTA.json)");
    std::error_code erro;
    if (!std::filesystem::is_regular_file(arquivo, erro) || std::filesystem::file_size(arquivo, erro) > kMaxBytesRota)
        throw UsageError("canal: \"" + arquivo + "\" não é um arquivo de rota legível");
    std::ifstream entrada(arquivo, std::ios::binary);
    json raiz = json::parse(entrada, nullptr, false);
    if (raiz.is_discarded())
        throw UsageError("canal: \"" + arquivo + "\" não é JSON válido");
    const TRota rota = LerRota(raiz, PastaDeInstalacao().string());
    if (const std::string defeito = VerificarRota(rota); !defeito.empty())
        throw UsageError("canal: " + defeito);

    return SaidaCanal(rota, {}, csv, saida);
}

int SaidaCanal(const TRota& rota, const TPassosProposta& passos, bool csv, std::string& saida) {
    const TRemanso ws = CalcularRemanso(rota);
    const char separador = SeparadorDecimalDaExecucao();
    const std::vector<TEstacaoCanal> tabela = TabelaEstacoes(rota, separador);
    if (csv) {
        // The stations table with the regional separators: ";" between fields where "," is the decimal separator.
        const char campo = separador == ',' ? ';' : ',';
        std::ostringstream t;
        t << "estaca" << campo << "estaca_texto" << campo << "cota_terreno" << campo << "cota_fundo" << campo << "y"
          << campo << "cota_superficie" << campo << "V" << campo << "NF" << campo << "transborda\n";
        for (std::size_t k = 0; k < tabela.size(); ++k) {
            const TEstacaoCanal& e = tabela[k];
            const TNoRemanso* no = ws.Valido && k < ws.Estacoes.size() ? &ws.Nos[ws.Estacoes[k]] : nullptr;
            auto num = [&](double v, int d) { return std::isfinite(v) ? FormatarFixo(v, d, separador) : ""; };
            t << num(e.Estaca, 2) << campo << e.Texto << campo << num(e.CotaTerreno, 3) << campo << num(e.CotaFundo, 3)
              << campo << (no ? num(no->y, 3) : "") << campo << (no ? num(no->CotaSuperficie, 3) : "") << campo
              << (no ? num(no->V, 3) : "") << campo << (no ? num(no->NF, 3) : "") << campo
              << (no && no->Transborda ? "sim" : "") << '\n';
        }
        saida = t.str();
        return ws.Valido ? kOk : kFalhou;
    }

    std::vector<std::string> trechos;
    for (std::size_t i = 0; i < rota.Trechos.size(); ++i)
        trechos.push_back(JsonTrecho(rota, i, CalcularTrecho(rota, i, passos), ws));
    std::vector<std::string> estacoes;
    for (std::size_t k = 0; k < tabela.size(); ++k) {
        const TEstacaoCanal& e = tabela[k];
        JsonObject o;
        o.Numero("estaca", e.Estaca);
        o.Texto("estaca_texto", e.Texto);
        o.Bruto("cota_terreno", Opcional(e.CotaTerreno));
        o.Numero("cota_fundo", e.CotaFundo);
        if (ws.Valido && k < ws.Estacoes.size()) {
            const TNoRemanso& no = ws.Nos[ws.Estacoes[k]];
            o.Numero("y", no.y);
            o.Numero("cota_superficie", no.CotaSuperficie);
            o.Numero("V", no.V);
            o.Numero("NF", no.NF);
            o.Numero("E", no.E);
            o.Booleano("transborda", no.Transborda);
            o.Bruto("verificacao", ListaDeTextos(no.Verificacao));
        }
        estacoes.push_back(o.Fechar());
    }
    JsonObject raizSaida;
    raizSaida.Booleano("ok", ws.Valido);
    raizSaida.Bruto("trechos", Lista(trechos, [](const std::string& s) { return s; }));
    raizSaida.Bruto("estacoes", Lista(estacoes, [](const std::string& s) { return s; }));
    raizSaida.Bruto("controles", Lista(ws.Controles, [](const TControleRemanso& c) {
                        JsonObject item;
                        item.Numero("estaca", c.Estaca);
                        item.Texto("tipo", c.Tipo);
                        item.Numero("y", c.y);
                        item.Texto("nome", c.Nome);
                        return item.Fechar();
                    }));
    raizSaida.Bruto("ressaltos", Lista(ws.Ressaltos, [](const TRessalto& j) {
                        JsonObject item;
                        item.Numero("estaca", j.Estaca);
                        item.Numero("y1", j.y1);
                        item.Numero("y2", j.y2);
                        item.Numero("NF1", j.NF1);
                        item.Numero("perda", j.Perda);
                        item.Numero("comprimento", j.Comprimento);
                        if (!j.Aviso.empty())
                            item.Texto("aviso", j.Aviso);
                        return item.Fechar();
                    }));
    std::vector<std::string> avisos = ws.Avisos;
    for (const TQuedaRemanso& q : ws.Quedas)
        if (!q.Aviso.empty())
            avisos.push_back(FormatarEstaca(q.Estaca, separador) + ": " + q.Aviso);
    raizSaida.Bruto("avisos", ListaDeTextos(avisos));
    raizSaida.Bruto("mensagens", ListaDeTextos(ws.Valido ? std::vector<std::string>{} : std::vector{ws.Erro}));
    saida = raizSaida.Fechar();
    return ws.Valido ? kOk : kFalhou;
}

} // namespace sulvo::cli
