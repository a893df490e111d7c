#include "cli/RotaJson.h"

#include "cli/PontosSecao.h"
#include "cli/Usage.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace sulvo::cli {
namespace {

using nlohmann::json;

[[noreturn]] void Recusar(const std::string& onde, const std::string& motivo) {
    throw UsageError("canal: " + onde + ": " + motivo);
}

double Numero(const json& objeto, const char* chave, const std::string& onde, std::optional<double> padrao = {}) {
    const auto it = objeto.find(chave);
    if (it == objeto.end()) {
        if (padrao)
            return *padrao;
        Recusar(onde, std::string("falta \"") + chave + "\"");
    }
    if (!it->is_number() || !std::isfinite(it->get<double>()))
        Recusar(onde, std::string("\"") + chave + "\" deve ser um número");
    return it->get<double>();
}

std::string Texto(const json& objeto, const char* chave, const std::string& onde) {
    const auto it = objeto.find(chave);
    if (it == objeto.end())
        return {};
    if (!it->is_string())
        Recusar(onde, std::string("\"") + chave + "\" deve ser um texto");
    return it->get<std::string>();
}

const json& Objeto(const json& j, const std::string& onde) {
    if (!j.is_object())
        Recusar(onde, "esperado um objeto");
    return j;
}

const json& Vetor(const json& j, const std::string& onde) {
    if (!j.is_array())
        Recusar(onde, "esperada uma lista");
    return j;
}

TSecaoCanal LerSecao(const json& j, const std::string& onde) {
    Objeto(j, onde);
    TSecaoCanal s;
    const std::string tipo = Texto(j, "tipo", onde);
    if (tipo == "triangular")
        s.Forma = TFormaCanal::Triangular;
    else if (tipo == "trapezoidal")
        s.Forma = TFormaCanal::Trapezoidal;
    else if (tipo == "retangular")
        s.Forma = TFormaCanal::Retangular;
    else if (tipo == "irregular")
        s.Forma = TFormaCanal::Irregular;
    else
        Recusar(onde, "\"tipo\" deve ser triangular, trapezoidal, retangular ou irregular");
    s.b = Numero(j, "b", onde, 0.0);
    s.z = Numero(j, "z", onde, 0.0);
    s.n = Numero(j, "n", onde, 0.0);
    s.f = Numero(j, "f", onde, 0.0);
    s.Altura = Numero(j, "altura", onde, 0.0);
    s.Alfa = Numero(j, "alfa", onde, 1.0);
    if (s.Forma == TFormaCanal::Irregular) {
        const auto it = j.find("pontos");
        if (it == j.end())
            Recusar(onde, "a seção irregular precisa de \"pontos\"");
        if (it->is_string()) {
            const TPontosArquivo lido = LerArquivoPontos(it->get<std::string>());
            s.Pontos = lido.Levantamento.Pontos;
            s.MargemE = lido.MargemE;
            s.MargemD = lido.MargemD;
        } else {
            for (const json& p : Vetor(*it, onde + ".pontos")) {
                if (!p.is_array() || p.size() < 2 || p.size() > 3 || !p[0].is_number() || !p[1].is_number() ||
                    (p.size() == 3 && !p[2].is_number()))
                    Recusar(onde + ".pontos", "cada ponto é [x, y] ou [x, y, n]");
                s.Pontos.push_back({p[0].get<double>(), p[1].get<double>(), p.size() == 3 ? p[2].get<double>() : 0});
            }
        }
    }
    return s;
}

} // namespace

TRota LerRota(const json& raiz, const std::string& pasta) {
    Objeto(raiz, "rota");
    TRota rota;
    rota.Q = Numero(raiz, "Q", "rota");
    rota.Espacamento = Numero(raiz, "espacamento", "rota", 20.0);
    if (const auto it = raiz.find("terreno"); it != raiz.end())
        for (const json& p : Vetor(*it, "terreno")) {
            if (!p.is_array() || p.size() < 2 || p.size() > 3 || !p[0].is_number() || !p[1].is_number() ||
                (p.size() == 3 && !p[2].is_number()))
                Recusar("terreno", "cada ponto é [estaca, cota] ou [estaca, cota, declividade transversal]");
            TPontoTerreno t{p[0].get<double>(), p[1].get<double>(), std::nullopt};
            if (p.size() == 3)
                t.Declividade = p[2].get<double>();
            rota.Terreno.push_back(t);
        }
    if (const auto it = raiz.find("vazoes"); it != raiz.end())
        for (const json& v : Vetor(*it, "vazoes")) {
            Objeto(v, "vazoes");
            rota.Vazoes.push_back(
                {Numero(v, "estaca", "vazoes"), Numero(v, "Q", "vazoes"), Texto(v, "nome", "vazoes")});
        }
    const auto trechos = raiz.find("trechos");
    if (trechos == raiz.end())
        Recusar("rota", "falta \"trechos\"");
    for (const json& j : Vetor(*trechos, "trechos")) {
        const std::string onde = "trechos[" + std::to_string(rota.Trechos.size()) + "]";
        Objeto(j, onde);
        TTrecho t;
        t.Inicio = Numero(j, "inicio", onde);
        t.Fim = Numero(j, "fim", onde);
        t.I = Numero(j, "I", onde);
        t.Queda = Numero(j, "queda", onde, 0.0);
        if (j.contains("cota_fundo"))
            t.CotaFundo = Numero(j, "cota_fundo", onde);
        t.Contracao = Numero(j, "contracao", onde, 0.1);
        t.Expansao = Numero(j, "expansao", onde, 0.3);
        const auto secao = j.find("secao");
        if (secao == j.end())
            Recusar(onde, "falta \"secao\"");
        t.Secao = LerSecao(*secao, onde + ".secao");
        if (const auto fim = j.find("secao_fim"); fim != j.end())
            t.SecaoFim = LerSecao(*fim, onde + ".secao_fim");
        t.Revestimento = Texto(j, "revestimento", onde);
        if (const std::string nome = Texto(j, "criterios", onde); !nome.empty()) {
            std::optional<TConjuntoEmArquivo> achado = ProcurarConjunto(pasta, nome);
            if (!achado)
                Recusar(onde, "conjunto de critérios \"" + nome + "\" não encontrado (veja --listar-criterios)");
            t.Criterios = achado->Conjunto;
            if (!t.Revestimento.empty() && !t.Criterios->Revestimento(t.Revestimento))
                Recusar(onde, "o conjunto \"" + nome + "\" não tem o revestimento \"" + t.Revestimento + "\"");
        }
        rota.Trechos.push_back(std::move(t));
    }
    if (const auto it = raiz.find("controle"); it != raiz.end()) {
        Objeto(*it, "controle");
        if (const auto jus = it->find("jusante"); jus != it->end()) {
            Objeto(*jus, "controle.jusante");
            const std::string tipo = Texto(*jus, "tipo", "controle.jusante");
            if (jus->contains("cota")) {
                rota.Controle.Jusante = TTipoControleJusante::Cota;
                rota.Controle.CotaJusante = Numero(*jus, "cota", "controle.jusante");
            } else if (tipo == "critica") {
                rota.Controle.Jusante = TTipoControleJusante::Critica;
            } else if (tipo == "normal" || tipo.empty()) {
                rota.Controle.Jusante = TTipoControleJusante::Normal;
            } else {
                Recusar("controle.jusante",
                        "esperado {\"cota\": m}, {\"tipo\": \"critica\"} ou {\"tipo\": \"normal\"}");
            }
        }
        if (const auto mon = it->find("montante"); mon != it->end()) {
            Objeto(*mon, "controle.montante");
            if (mon->contains("y")) {
                rota.Controle.Montante = TTipoControleMontante::Profundidade;
                rota.Controle.ProfundidadeMontante = Numero(*mon, "y", "controle.montante");
            } else if (Texto(*mon, "tipo", "controle.montante") == "critica") {
                rota.Controle.Montante = TTipoControleMontante::Critica;
            } else {
                Recusar("controle.montante", "esperado {\"y\": m} ou {\"tipo\": \"critica\"}");
            }
        }
    }
    return rota;
}

} // namespace sulvo::cli
