#include "canal/Rota.h"

#include "canal/Estaca.h"
#include "common/Cp1252.h"
#include "common/NumberFormat.h"
#include "engine/uIrregular.h"
#include "engine/uSulvo.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace sulvo {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Two stations closer than this are the same station, m.
constexpr double kMesmaEstaca = 1e-6;

std::string NumDeclividade(double I) {
    return FormatarGeral(I, ',', 4);
}

bool Contem(const std::vector<std::string>& lista, std::string_view nome) {
    for (const std::string& item : lista)
        if (IguaisSemCaixa(Utf8ParaCp1252(item), Utf8ParaCp1252(nome)))
            return true;
    return false;
}

} // namespace

std::vector<TCriterio> CriteriosAplicaveis(const TTrecho& t) {
    std::vector<TCriterio> r;
    if (!t.Criterios)
        return r;
    for (const TCriterio& k : t.Criterios->Criterios) {
        if (!k.Secoes.empty() && !Contem(k.Secoes, NomeFormaCanal(t.Secao.Forma)))
            continue;
        if (!k.Revestimentos.empty() && (t.Revestimento.empty() || !Contem(k.Revestimentos, t.Revestimento)))
            continue;
        r.push_back(k);
    }
    return r;
}

namespace {

// Depth at which a property that grows with the depth reaches `alvo`, by bisection; NaN when it never does within
// `teto`.
template <class F> double ProfundidadeOnde(F&& valor, double alvo, double teto) {
    double lo = 0, hi = 0.01;
    while (valor(hi) < alvo) {
        lo = hi;
        hi *= 2;
        if (hi > teto)
            return kNaN;
    }
    for (int k = 0; k < 200 && hi - lo > 1e-12 * hi; ++k) {
        const double meio = (lo + hi) / 2;
        (valor(meio) < alvo ? lo : hi) = meio;
    }
    return (lo + hi) / 2;
}

double Altura(const TTrecho& t, const TAvaliadorSecao& av, std::optional<double> H, double Yc) {
    if (t.Secao.Altura > 0)
        return t.Secao.Altura;
    if (t.Secao.Forma == TFormaCanal::Irregular)
        return av.Profundidade();
    return (H ? *H : Yc) + t.Secao.f;
}

// Drops where the ground falls faster than the bed: the lining's top is kept at the ground (the canal in cut), and
// wherever following the slope I would lift the bed a step or more above that, a drop of the excess (rounded down to
// the step) brings it back. The excess is linear between ground points, so they and the reach's ends are enough.
std::vector<TQuedaProposta> Quedas(const TRota& rota, const TTrecho& t, double cotaInicio, double I, double altura,
                                   const TPassosProposta& passos) {
    std::vector<TQuedaProposta> quedas;
    if (!(passos.Altura > 0) || rota.Terreno.size() < 2)
        return quedas;
    // The ground points and the stations: a sparse survey still gets a drop per station where it falls fast, not
    // one drop of the whole fall.
    std::vector<double> xs = {t.Inicio, t.Fim};
    for (const TPontoTerreno& p : rota.Terreno)
        if (p.Estaca > t.Inicio && p.Estaca < t.Fim)
            xs.push_back(p.Estaca);
    const double origem = rota.Trechos.front().Inicio;
    if (rota.Espacamento > 0)
        for (double k = std::ceil((t.Inicio - origem) / rota.Espacamento); origem + k * rota.Espacamento < t.Fim; ++k)
            if (origem + k * rota.Espacamento > t.Inicio)
                xs.push_back(origem + k * rota.Espacamento);
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    double base = cotaInicio; // bed at the reach's start after the drops so far
    auto excesso = [&](double x) { return base - I * (x - t.Inicio) - (CotaTerreno(rota, x) - altura); };
    for (std::size_t k = 1; k < xs.size(); ++k) {
        const double ea = excesso(xs[k - 1]), eb = excesso(xs[k]);
        if (std::isnan(ea) || std::isnan(eb) || eb < passos.Altura)
            continue;
        // Where the excess reaches one step, rounded to the step of stations and kept inside the reach.
        double x = ea >= passos.Altura ? xs[k - 1] : xs[k - 1] + (passos.Altura - ea) / (eb - ea) * (xs[k] - xs[k - 1]);
        if (passos.Estaca > 0)
            x = std::round(x / passos.Estaca) * passos.Estaca;
        x = std::clamp(x, t.Inicio, t.Fim);
        if (x <= t.Inicio + kMesmaEstaca || x >= t.Fim - kMesmaEstaca)
            continue;
        const double h = std::floor(eb / passos.Altura + 1e-9) * passos.Altura;
        quedas.push_back({x, h});
        base -= h;
    }
    return quedas;
}

} // namespace

double CotaTerreno(const TRota& rota, double estaca) {
    const std::vector<TPontoTerreno>& t = rota.Terreno;
    if (t.empty() || estaca < t.front().Estaca - kMesmaEstaca || estaca > t.back().Estaca + kMesmaEstaca)
        return kNaN;
    if (t.size() == 1)
        return t.front().Cota;
    auto it =
        std::upper_bound(t.begin(), t.end(), estaca, [](double e, const TPontoTerreno& p) { return e < p.Estaca; });
    if (it == t.begin())
        return t.front().Cota;
    if (it == t.end())
        return t.back().Cota;
    const TPontoTerreno& a = *(it - 1);
    const TPontoTerreno& b = *it;
    return a.Cota + (b.Cota - a.Cota) * (estaca - a.Estaca) / (b.Estaca - a.Estaca);
}

double RugosidadeTrecho(const TTrecho& t) {
    if (t.Secao.n > 0)
        return t.Secao.n;
    if (t.Criterios && !t.Revestimento.empty())
        if (const TRevestimento* r = t.Criterios->Revestimento(t.Revestimento))
            return r->n;
    return 0;
}

std::string VerificarRota(const TRota& rota) {
    if (!(rota.Q > 0))
        return "A vazão no início do canal deve ser maior que zero.";
    if (rota.Trechos.empty())
        return "O canal não tem trechos.";
    if (!(rota.Espacamento > 0))
        return "O espaçamento das estacas deve ser maior que zero.";
    for (std::size_t k = 1; k < rota.Terreno.size(); ++k)
        if (!(rota.Terreno[k].Estaca > rota.Terreno[k - 1].Estaca))
            return "As estacas do terreno devem crescer: " + FormatarEstaca(rota.Terreno[k].Estaca) + " depois de " +
                   FormatarEstaca(rota.Terreno[k - 1].Estaca) + ".";
    if (!rota.Trechos.front().CotaFundo)
        return "O primeiro trecho precisa da cota do fundo no início.";
    for (std::size_t i = 0; i < rota.Trechos.size(); ++i) {
        const TTrecho& t = rota.Trechos[i];
        const std::string nome =
            "Trecho " + std::to_string(i + 1) + " (" + FormatarEstaca(t.Inicio) + " a " + FormatarEstaca(t.Fim) + "): ";
        if (!(t.Fim > t.Inicio))
            return nome + "o fim deve vir depois do início.";
        if (i > 0 && std::fabs(t.Inicio - rota.Trechos[i - 1].Fim) > kMesmaEstaca)
            return nome + "deve começar onde o trecho anterior termina.";
        if (!std::isfinite(t.I) || !(t.Queda >= 0))
            return nome + "declividade ou queda inválida.";
        for (const TSecaoCanal* s : {&t.Secao, t.SecaoFim ? &*t.SecaoFim : nullptr}) {
            if (!s)
                continue;
            if (s->Forma != t.Secao.Forma)
                return nome + "a seção do fim deve ter a forma da seção do início.";
            const bool ok = s->Forma == TFormaCanal::Triangular    ? s->z > 0
                            : s->Forma == TFormaCanal::Retangular  ? s->b > 0
                            : s->Forma == TFormaCanal::Trapezoidal ? s->b >= 0 && s->z >= 0 && (s->b > 0 || s->z > 0)
                                                                   : s->Pontos.size() >= 3;
            if (!ok)
                return nome + "a seção não tem as medidas da sua forma.";
            if (!(s->Alfa >= 1) || !(s->f >= 0) || !(s->Altura >= 0))
                return nome + "coeficiente de Coriolis, folga ou altura inválidos.";
            if (s->Forma == TFormaCanal::Irregular) {
                TSulvoIrregular ir;
                ir.Pontos = s->Pontos;
                if (std::string defeito = ir.VerificarSecao(); !defeito.empty())
                    return nome + defeito;
                if (!(s->n > 0))
                    for (std::size_t k = 1; k < s->Pontos.size(); ++k)
                        if (!(s->Pontos[k].Rug > 0))
                            return nome + "um intervalo da seção levantada não tem coeficiente de rugosidade.";
            }
        }
        if (t.Secao.Forma != TFormaCanal::Irregular && !(RugosidadeTrecho(t) > 0))
            return nome + "sem coeficiente de rugosidade (n) nem revestimento do conjunto que o dê.";
        if (!(t.Contracao >= 0) || !(t.Expansao >= 0))
            return nome + "coeficientes de contração e expansão inválidos.";
    }
    const double inicio = rota.Trechos.front().Inicio, fim = rota.Trechos.back().Fim;
    // The stations table and the water surface take memory and time in proportion to the stations.
    if (!((fim - inicio) / rota.Espacamento <= kMaxEstacoes))
        return "O canal teria mais de " + std::to_string(kMaxEstacoes) + " estacas: aumente o espaçamento.";
    for (const TMudancaVazao& m : rota.Vazoes) {
        if (!(m.Q > 0))
            return "A vazão depois da estaca " + FormatarEstaca(m.Estaca) + " deve ser maior que zero.";
        if (!(m.Estaca > inicio) || !(m.Estaca < fim))
            return "A mudança de vazão na estaca " + FormatarEstaca(m.Estaca) + " fica fora do canal.";
    }
    if (rota.Controle.Jusante == TTipoControleJusante::Normal && !(rota.Trechos.back().I > 0))
        return "O último trecho é horizontal ou em aclive: não tem profundidade normal para controlar o fim do canal.";
    if (rota.Controle.Jusante == TTipoControleJusante::Cota && !std::isfinite(rota.Controle.CotaJusante))
        return "A cota do controle de jusante é inválida.";
    if (rota.Controle.Montante == TTipoControleMontante::Profundidade && !(rota.Controle.ProfundidadeMontante > 0))
        return "A profundidade do controle de montante deve ser maior que zero.";
    return {};
}

double VazaoEm(const TRota& rota, double estaca, bool jusante) {
    double q = rota.Q, melhor = -std::numeric_limits<double>::infinity();
    for (const TMudancaVazao& m : rota.Vazoes) {
        const bool antes = jusante ? m.Estaca <= estaca + kMesmaEstaca : m.Estaca < estaca - kMesmaEstaca;
        if (antes && m.Estaca >= melhor) {
            melhor = m.Estaca;
            q = m.Q;
        }
    }
    return q;
}

std::vector<double> CotasInicio(const TRota& rota) {
    std::vector<double> cotas;
    for (std::size_t i = 0; i < rota.Trechos.size(); ++i) {
        const TTrecho& t = rota.Trechos[i];
        if (t.CotaFundo || i == 0) {
            cotas.push_back(t.CotaFundo.value_or(0));
        } else {
            const TTrecho& a = rota.Trechos[i - 1];
            cotas.push_back(cotas.back() - a.I * (a.Fim - a.Inicio) - t.Queda);
        }
    }
    return cotas;
}

double QuedaAntes(const TRota& rota, std::size_t i) {
    if (i == 0 || i >= rota.Trechos.size())
        return 0;
    const std::vector<double> c = CotasInicio(rota);
    const TTrecho& a = rota.Trechos[i - 1];
    return c[i - 1] - a.I * (a.Fim - a.Inicio) - c[i];
}

double DeclividadeMaximaRevestimento(const TTrecho& t, double Q) {
    const TAvaliadorSecao av(t.Secao, RugosidadeTrecho(t));
    const double teto = std::isfinite(av.Profundidade()) ? 4 * av.Profundidade() : 1e4;
    auto declividadeEm = [&](double y) {
        const double K = av.Em(y).K;
        return std::isfinite(y) && K > 0 ? (Q / K) * (Q / K) : kNaN;
    };
    double maxima = std::numeric_limits<double>::infinity();
    for (const TCriterio& k : CriteriosAplicaveis(t)) {
        double I = kNaN;
        if (k.Tipo == TTipoCriterio::VelocidadeMaxima && k.Limite > 0) {
            // The depth whose area carries Q at the velocity limit; any steeper bed makes the flow faster.
            I = declividadeEm(ProfundidadeOnde([&](double y) { return av.Em(y).A; }, Q / k.Limite, teto));
        } else if (k.Tipo == TTipoCriterio::Froude && k.Limite > 0 && k.Limite < 1) {
            // Kept below the band around critical flow: the Froude number falls as the depth grows.
            auto inverso = [&](double y) {
                const TGeometriaCanal g = av.Em(y);
                return -Q / g.A / std::sqrt(9.81 * g.A / g.T);
            };
            I = declividadeEm(ProfundidadeOnde(inverso, -k.Limite, teto));
        } else if (k.Tipo == TTipoCriterio::DeclividadeMaxima && k.Limite > 0) {
            I = k.Limite;
        }
        if (I > 0)
            maxima = std::min(maxima, I);
    }
    return std::isfinite(maxima) ? maxima : 0;
}

TResultadoTrecho CalcularTrecho(const TRota& rota, std::size_t i, const TPassosProposta& passos) {
    const TTrecho& t = rota.Trechos.at(i);
    TResultadoTrecho r;
    r.Q = VazaoEm(rota, t.Inicio, true);
    for (const TMudancaVazao& m : rota.Vazoes)
        if (m.Estaca > t.Inicio && m.Estaca < t.Fim)
            r.Q = std::max(r.Q, m.Q);
    const TAvaliadorSecao av(t.Secao, RugosidadeTrecho(t));
    r.Yc = av.Critica(r.Q);
    if (t.I == 0) {
        r.Motivo = "Trecho horizontal: não há profundidade normal, e as verificações do escoamento uniforme não se "
                   "aplicam.";
    } else if (t.I < 0) {
        r.Motivo = "Trecho em aclive: não há profundidade normal, e as verificações do escoamento uniforme não se "
                   "aplicam.";
    } else if (const std::unique_ptr<TSulvo> s = av.SecaoEngine(r.Q, t.I)) {
        r.H = s->H;
        r.V = s->V, r.NF = s->NF, r.E = s->E;
        if (t.Criterios)
            r.Verificacao = Verificar(*s, *t.Criterios, t.Revestimento);
        else
            r.Motivo = "Sem conjunto de critérios.";
    } else {
        r.Motivo = "A seção não conduz a vazão em escoamento uniforme.";
    }
    r.Altura = Altura(t, av, r.H, r.Yc);
    r.DeclividadeMaxima = DeclividadeMaximaRevestimento(t, r.Q);
    const double ti = CotaTerreno(rota, t.Inicio), tf = CotaTerreno(rota, t.Fim);
    r.DeclividadeTerreno = std::isnan(ti) || std::isnan(tf) ? 0 : (ti - tf) / (t.Fim - t.Inicio);
    const double I = r.DeclividadeMaxima > 0 ? std::min(t.I, r.DeclividadeMaxima) : t.I;
    if (r.DeclividadeMaxima > 0 && (t.I > r.DeclividadeMaxima || r.DeclividadeTerreno > r.DeclividadeMaxima)) {
        const bool fundo = t.I > r.DeclividadeMaxima;
        r.Diagnostico = std::string(fundo ? "A declividade do fundo, " : "O terreno cai ") +
                        NumDeclividade(fundo ? t.I : r.DeclividadeTerreno) + " m/m, passa da que o revestimento" +
                        (t.Revestimento.empty() ? "" : " (" + t.Revestimento + ")") +
                        " admite: a maior declividade que o revestimento admite ali é " +
                        NumDeclividade(r.DeclividadeMaxima) + " m/m (prever degraus ou quedas).";
    }
    r.QuedasPropostas = Quedas(rota, t, CotasInicio(rota)[i], I, r.Altura, passos);
    return r;
}

TRota ProporFundo(const TRota& rota, const TPassosProposta& passos) {
    TRota nova = rota;
    nova.Trechos.clear();
    double cota = kNaN;
    for (std::size_t i = 0; i < rota.Trechos.size(); ++i) {
        TTrecho t = rota.Trechos[i];
        const TResultadoTrecho r = CalcularTrecho(rota, i);
        if (i == 0) {
            const double terreno = CotaTerreno(rota, t.Inicio);
            cota = std::isnan(terreno) ? t.CotaFundo.value_or(0) : terreno - r.Altura;
        }
        if (r.DeclividadeMaxima > 0 && t.I > r.DeclividadeMaxima)
            t.I = r.DeclividadeMaxima;
        t.CotaFundo.reset();
        t.Queda = 0;
        // A taller lining downstream (a larger discharge) would stand above the ground: a drop at the reach's start
        // lowers it, rounded down to the step.
        const double excesso = cota + r.Altura - CotaTerreno(rota, t.Inicio);
        if (i > 0 && passos.Altura > 0 && excesso >= passos.Altura) {
            t.Queda = std::floor(excesso / passos.Altura + 1e-9) * passos.Altura;
            cota -= t.Queda;
        }
        const std::vector<TQuedaProposta> quedas = Quedas(rota, t, cota, t.I, r.Altura, passos);
        double inicio = t.Inicio, queda = t.Queda;
        for (std::size_t k = 0; k <= quedas.size(); ++k) {
            TTrecho parte = t;
            parte.Inicio = inicio;
            parte.Fim = k < quedas.size() ? quedas[k].Estaca : t.Fim;
            parte.Queda = queda;
            if (nova.Trechos.empty())
                parte.CotaFundo = cota;
            nova.Trechos.push_back(parte);
            cota -= t.I * (parte.Fim - parte.Inicio);
            if (k < quedas.size()) {
                queda = quedas[k].Altura;
                cota -= queda;
                inicio = quedas[k].Estaca;
            }
        }
    }
    return nova;
}

std::vector<TEstacaoCanal> TabelaEstacoes(const TRota& rota, char separador) {
    std::vector<TEstacaoCanal> tabela;
    if (rota.Trechos.empty() || !(rota.Espacamento > 0))
        return tabela;
    const std::vector<double> cotas = CotasInicio(rota);
    const double inicio = rota.Trechos.front().Inicio, fim = rota.Trechos.back().Fim;
    auto fundo = [&](double x) {
        std::size_t i = 0;
        while (i + 1 < rota.Trechos.size() && x >= rota.Trechos[i].Fim - kMesmaEstaca)
            ++i;
        const TTrecho& t = rota.Trechos[i];
        return cotas[i] - t.I * (x - t.Inicio);
    };
    const long long passos = static_cast<long long>(std::floor((fim - inicio) / rota.Espacamento + 1e-9));
    for (long long k = 0; k <= passos + 1; ++k) {
        double x = inicio + static_cast<double>(k) * rota.Espacamento;
        if (k > passos) {
            if (fim - (inicio + static_cast<double>(passos) * rota.Espacamento) <= kMesmaEstaca)
                break;
            x = fim;
        }
        tabela.push_back({x, FormatarEstaca(x, separador), CotaTerreno(rota, x), fundo(x)});
    }
    return tabela;
}

TRota DimensionarTrechos(const TRota& rota, std::vector<TTrechoDimensionado>& resultados, TObjetivo objetivo) {
    TRota dimensionada = rota;
    resultados.assign(rota.Trechos.size(), {});
    for (std::size_t i = 0; i < rota.Trechos.size(); ++i) {
        TTrecho& t = dimensionada.Trechos[i];
        TTrechoDimensionado& r = resultados[i];
        if (t.Secao.Forma == TFormaCanal::Irregular) {
            r.Motivo = "Seção levantada: não se dimensiona.";
            continue;
        }
        if (!(t.I > 0)) {
            r.Motivo = t.I == 0 ? "Trecho horizontal: não há profundidade normal para dimensionar."
                                : "Trecho em aclive: não há profundidade normal para dimensionar.";
            continue;
        }
        if (!t.Criterios) {
            r.Motivo = "Sem conjunto de critérios.";
            continue;
        }
        TPedidoDimensionamento pedido;
        pedido.Forma = t.Secao.Forma == TFormaCanal::Triangular   ? TFormaSecao::Triangular
                       : t.Secao.Forma == TFormaCanal::Retangular ? TFormaSecao::Retangular
                                                                  : TFormaSecao::Trapezoidal;
        pedido.Q = CalcularTrecho(rota, i).Q;
        pedido.I = t.I;
        pedido.n = t.Secao.n;
        pedido.Conjunto = t.Criterios;
        pedido.Revestimento = t.Revestimento;
        pedido.Objetivo = objetivo;
        pedido.Tabela = false;
        if (pedido.Forma != TFormaSecao::Retangular && t.Secao.z > 0)
            pedido.z = TLimites::Fixo(t.Secao.z);
        r.Resultado = Dimensionar(pedido);
        const TCandidato* melhor = r.Resultado.Melhor();
        if (!r.Resultado.Valido || !melhor) {
            r.Motivo = !r.Resultado.Valido               ? r.Resultado.Erro
                       : r.Resultado.Diagnostico.empty() ? std::string("Nenhuma seção atende.")
                                                         : r.Resultado.Diagnostico.front();
            continue;
        }
        r.Dimensionado = true;
        t.Secao.b = melhor->b;
        t.Secao.z = melhor->z;
        t.Secao.f = melhor->f;
        // The channel depth the sizing rounded to is the lining's height.
        t.Secao.Altura = melhor->Profundidade;
        t.SecaoFim.reset();
    }
    return dimensionada;
}

bool LerTerrenoTexto(std::string_view texto, std::vector<TPontoTerreno>& pontos, std::string* erro) {
    std::vector<TPontoTerreno> lidos;
    std::size_t numero = 0;
    auto recusar = [&](const std::string& motivo) {
        if (erro)
            *erro = "Linha " + std::to_string(numero) + ": " + motivo;
        return false;
    };
    while (!texto.empty()) {
        const std::size_t fim = texto.find('\n');
        std::string linha(texto.substr(0, fim));
        texto = fim == std::string_view::npos ? std::string_view{} : texto.substr(fim + 1);
        ++numero;
        // The fields: split at tabs and ";", and at spaces outside a "12 + 5,00".
        std::vector<std::string> campos;
        std::string atual;
        for (std::size_t i = 0; i < linha.size(); ++i) {
            const char c = linha[i];
            const std::size_t seguinte = linha.find_first_not_of(' ', i);
            const bool junto = c == ' ' && ((!atual.empty() && atual.back() == '+') ||
                                            (seguinte < linha.size() && linha[seguinte] == '+'));
            if (c == '\t' || c == ';' || c == '\r' || (c == ' ' && !junto)) {
                if (!atual.empty())
                    campos.push_back(std::move(atual));
                atual.clear();
            } else if (c != ' ') {
                atual += c;
            }
        }
        if (!atual.empty())
            campos.push_back(std::move(atual));
        if (campos.empty())
            continue;
        std::string motivo;
        const std::optional<double> estaca =
            campos[0].find('+') != std::string::npos ? LerEstaca(campos[0], &motivo) : LerMetros(campos[0], &motivo);
        std::optional<double> cota;
        if (campos.size() >= 2) {
            std::string c = campos[1];
            std::replace(c.begin(), c.end(), ',', '.');
            double v = 0;
            const auto [ptr, ec] = std::from_chars(c.data(), c.data() + c.size(), v);
            if (ec == std::errc() && ptr == c.data() + c.size() && std::isfinite(v))
                cota = v;
        }
        if (!estaca || !cota || campos.size() > 2) {
            if (lidos.empty() && numero == 1)
                continue; // a heading
            if (!estaca)
                return recusar(motivo);
            return recusar(campos.size() > 2 ? "esperadas duas colunas, estaca e cota."
                                             : "a cota \"" + (campos.size() >= 2 ? campos[1] : std::string()) +
                                                   "\" não é um número.");
        }
        if (!lidos.empty() && !(*estaca > lidos.back().Estaca))
            return recusar("as estacas devem crescer.");
        lidos.push_back({*estaca, *cota, std::nullopt});
    }
    if (lidos.size() < 2) {
        if (erro)
            *erro = "O perfil do terreno precisa de ao menos dois pontos.";
        return false;
    }
    pontos = std::move(lidos);
    return true;
}

} // namespace sulvo
