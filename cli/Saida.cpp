#include "cli/Saida.h"

#include "engine/Subsecoes.h"
#include "engine/ucircular.h"

#include "cli/Json.h"
#include "common/NumberFormat.h"
#include "engine/Descricao.h"
#include "engine/FaixaRugosidade.h"
#include "engine/Limites.h"

#include <cmath>

namespace sulvo::cli {
namespace {

std::string ListaDaCurva(const std::vector<TPontoCurva>& curva) {
    return Lista(curva, [](const TPontoCurva& p) {
        JsonObject ponto;
        ponto.Numero("h", p.h);
        ponto.Numero("Q_divisao", p.QDivisao);
        ponto.Numero("Q_convencional", p.QConvencional);
        ponto.Numero("Q_subdivisao", p.QSubdivisao);
        return ponto.Fechar();
    });
}

// A field the calculation gives: a result, or the input the unknown solves.
bool Calculado(const TSulvo& s, const TCampoSecao& campo) {
    return !campo.Entrada || s.Descricao().Resolve(s.Incognita, campo.Chave);
}

std::string NomeDoCampo(const TCampoSecao& campo) {
    return campo.Nome ? std::string(campo.Nome) + " (" + campo.Chave + ")" : std::string(campo.Chave);
}

// The kind of limit a field's unit puts it under; nothing for areas, volumes and velocities, which follow from
// the others.
std::optional<TGrandeza> GrandezaDoCampo(const TCampoSecao& campo) {
    const std::string_view unidade = campo.Unidade ? campo.Unidade : "";
    if (unidade == "m")
        return TGrandeza::Comprimento;
    if (unidade == "m³/s")
        return TGrandeza::Vazao;
    if (unidade.empty() || unidade == "m/m")
        return TGrandeza::Adimensional;
    return std::nullopt;
}

// "ok" and every field of the section's description in its order. A negative value the engine uses as a
// mark ("Maior que altura" for a critical depth above the section) is no depth: it is written as null, and
// `avisos` says why.
JsonObject CamposDaSecao(const TSulvo& s, bool ok, std::vector<std::string>& avisos) {
    JsonObject json;
    json.Booleano("ok", ok);
    auto& secao = const_cast<TSulvo&>(s); // the description's accessors serve reading and writing alike
    for (const TGrupoCampos& grupo : s.Descricao().Grupos)
        for (const TCampoSecao& campo : grupo.Campos) {
            // A figure that means nothing for this section (the earthwork of a natural river) is left out.
            if (!campo.Vale(s))
                continue;
            switch (campo.Tipo) {
            case TipoValor::Real:
                if (!ok && Calculado(s, campo)) {
                    json.Bruto(campo.Chave, "null");
                } else if (campo.TextoNegativo && campo.Real(secao) < 0) {
                    json.Bruto(campo.Chave, "null");
                    avisos.push_back(std::string(campo.Nome ? campo.Nome : campo.Chave) + " (" + campo.Chave +
                                     "): " + campo.TextoNegativo + "; sem valor numérico, escrito como null");
                } else {
                    json.Numero(campo.Chave, campo.Real(secao));
                }
                break;
            case TipoValor::Texto:
                // The regime is a result like the numbers.
                if (ok)
                    json.Texto(campo.Chave, campo.Texto(secao));
                else
                    json.Bruto(campo.Chave, "null");
                break;
            case TipoValor::Byte:
                json.Inteiro(campo.Chave, campo.Byte(secao));
                break;
            }
        }
    return json;
}

// The unknown solved with the tables' minimum and maximum n, lower value first; null without a band.
std::string FaixaN(const TSulvo& s, bool ok) {
    const std::optional<TResultadoFaixa> faixa = ok ? CalcularFaixaN(s) : std::nullopt;
    if (!faixa)
        return "null";
    JsonObject json;
    json.Texto("campo", faixa->Campo->Chave);
    json.Numero("minimo", faixa->Minimo);
    json.Numero("maximo", faixa->Maximo);
    // The end with no solution ("minimo" or "maximo"), whose value the other end then stands for; null when both
    // were solved.
    if (faixa->SemSolucao)
        json.Texto("sem_solucao", std::string_view(faixa->SemSolucao) == "n máximo" ? "maximo" : "minimo");
    else
        json.Bruto("sem_solucao", "null");
    return json.Fechar();
}

std::string Fechar(JsonObject& json, const TSulvo& s, bool ok, const std::vector<std::string>& mensagens,
                   const std::vector<TPontoCurva>* curva, std::vector<std::string> avisos) {
    if (curva)
        json.Bruto("curva", ListaDaCurva(*curva));
    json.Bruto("faixa_n", FaixaN(s, ok));
    avisos.insert(avisos.begin(), s.Avisos.begin(), s.Avisos.end());
    json.Bruto("avisos", ListaDeTextos(avisos));
    json.Bruto("mensagens", ListaDeTextos(mensagens));
    return json.Fechar();
}

} // namespace

bool ResultadoAceito(const TSulvo& s, bool calculou, std::vector<std::string>& mensagens) {
    if (!calculou)
        return false;
    auto& secao = const_cast<TSulvo&>(s);
    // The solved unknown first: a base of 10^15 m is named as such, not through the perimeter it makes.
    for (const bool solucao : {true, false})
        for (const TGrupoCampos& grupo : s.Descricao().Grupos)
            for (const TCampoSecao& campo : grupo.Campos) {
                // The lowest surveyed point lies below the banks: its Y is negative by nature.
                if (campo.Tipo != TipoValor::Real || !Calculado(s, campo) || campo.Entrada != solucao ||
                    campo.De<&TSulvoIrregular::YMinimo>())
                    continue;
                const double valor = campo.Real(secao);
                // The engine's mark for "none" is told as such, not refused.
                if (campo.TextoNegativo && valor < 0)
                    continue;
                const std::string nome = NomeDoCampo(campo);
                if (const std::optional<TGrandeza> g = GrandezaDoCampo(campo))
                    if (std::string problema = VerificarLimites({{nome.c_str(), valor, *g}}); !problema.empty()) {
                        mensagens.push_back(problema + " Resultado recusado.");
                        return false;
                    }
                if (!std::isfinite(valor)) {
                    mensagens.push_back("O valor de " + nome + " não é um número finito. Resultado recusado.");
                    return false;
                }
                // A solved unknown is a depth, a width, a discharge, a slope or a roughness: zero is no channel.
                if (solucao ? !(valor > 0) : valor < 0) {
                    mensagens.push_back("O valor de " + nome + " é " + FormatarGeral(valor, ',', 6) +
                                        (solucao ? ": a incógnita deve ser maior que 0." : ": o mínimo é 0.") +
                                        " Resultado recusado.");
                    return false;
                }
            }
    return true;
}

std::string JsonSecao(const TSulvo& s, bool ok, const std::vector<std::string>& mensagens,
                      const std::vector<TPontoCurva>* curva) {
    std::vector<std::string> avisos;
    JsonObject json = CamposDaSecao(s, ok, avisos);
    // A pipe's depth as a fraction of its diameter, the figure drainage criteria limit (null without results).
    if (s.Descricao().Tipo == kCircular) {
        const auto& circulo = static_cast<const TSulvoCircular&>(s);
        if (ok && circulo.D > 0)
            json.Numero("y_D", circulo.H / circulo.D);
        else
            json.Bruto("y_D", "null");
    }
    return Fechar(json, s, ok, mensagens, curva, std::move(avisos));
}

std::string JsonIrregular(const TSulvoIrregular& s, bool ok, const std::vector<std::string>& mensagens,
                          const std::vector<TPontoCurva>* curva, const TComparacaoMetodos* metodos) {
    std::vector<std::string> avisos;
    JsonObject json = CamposDaSecao(s, ok, avisos);
    json.Numero("MargemE", s.MargemEsquerdaEfetiva());
    json.Numero("MargemD", s.MargemDireitaEfetiva());
    // Which cross-section of a river model was read (null for a section drawn here), and its levees, ineffective
    // areas and obstructions with whether each held at the computed level.
    for (auto [chave, texto] :
         {std::pair{"rio", &s.Rio}, std::pair{"trecho", &s.Trecho}, std::pair{"estacao_rio", &s.EstacaoRio}})
        if (texto->empty())
            json.Bruto(chave, "null");
        else
            json.Texto(chave, *texto);
    const double z = s.YMinimo + s.H;
    json.Bruto("restricoes", Lista(s.Restricoes, [&](const TRestricaoSecao& r) {
                   JsonObject linha;
                   linha.Texto("tipo", NomeRestricao(r.Tipo));
                   linha.Numero("x_inicio", r.XInicio);
                   linha.Numero("x_fim", r.XFim);
                   linha.Numero("Y", r.Y);
                   if (s.CotaReferencia)
                       linha.Numero("cota", r.Y + *s.CotaReferencia);
                   if (ok)
                       linha.Booleano("ativa", RestricaoAtiva(r, z));
                   else
                       linha.Bruto("ativa", "null");
                   return linha.Fechar();
               }));
    if (ok && !s.Restricoes.empty())
        json.Numero("area_retida", AreaRetida(s.Pontos, s.Restricoes, z));
    if (metodos) {
        json.Bruto("metodos", Lista(metodos->Metodos, [](const TVazaoMetodo& m) {
                       JsonObject linha;
                       linha.Texto("metodo", m.Nome);
                       linha.Numero("Q", m.Q);
                       linha.Numero("n", m.n);
                       return linha.Fechar();
                   }));
        json.Numero("dispersao_metodos", metodos->Dispersao);
        json.Texto("aviso_metodos", metodos->Aviso);
    }
    // The water-surface elevations (null when the survey gave depths) and the flow split of the subdivision.
    const auto cota = [&](std::string_view chave, std::optional<double> valor) {
        if (ok && valor)
            json.Numero(chave, *valor);
        else
            json.Bruto(chave, "null");
    };
    cota("cota_superficie", CotaSuperficie(s));
    cota("cota_critica", CotaCritica(s));
    json.Bruto("subsecoes", Lista(ok ? Subsecoes(s) : std::vector<TSubsecao>{}, [](const TSubsecao& p) {
                   JsonObject parte;
                   parte.Texto("parte", p.Parte);
                   parte.Numero("Q", p.Q);
                   parte.Numero("A", p.A);
                   parte.Numero("P", p.P);
                   parte.Numero("V", p.V);
                   parte.Numero("n", p.n);
                   return parte.Fechar();
               }));
    return Fechar(json, s, ok, mensagens, curva, std::move(avisos));
}

} // namespace sulvo::cli
