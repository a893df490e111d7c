#include "engine/Subdivisao.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sulvo {
namespace {

constexpr double k2G = 19.62;
// A main-channel bank steeper than 5 horizontal to 1 vertical makes the channel one element with a composite n:
// a steep bank's roughness slows the whole channel rather than a strip of its own.
constexpr double kTaludeComposto = 5.0;
constexpr int kAmostrasEnergia = 200;
constexpr double kTolCriticaEnergia = 1e-7; // m
constexpr int kExtensoesCritica = 40;       // doublings of the depth range above the lower end, 2^40 times it

inline bool RugosidadeValida(double r) {
    return r > 0 && r <= std::numeric_limits<double>::max();
}

// x^(2/3) through the cube root.
inline double DoisTercos(double x) {
    const double c = std::cbrt(x);
    return c * c;
}

inline double RugIntervalo(const std::vector<TPontoSecao>& p, std::size_t k, double nUnico) {
    return nUnico > 0 ? nUnico : p[k].Rug;
}

// Whether the interval from a to b belongs to the main channel between the bank stations xE and xD. A vertical wall
// standing on a bank station belongs to the side that holds its water: falling at the left bank, rising at the right.
bool NoCanal(const TPontoSecao& a, const TPontoSecao& b, double xE, double xD) {
    if (a.X != b.X)
        return b.X > xE && a.X < xD;
    if (a.X > xE && a.X < xD)
        return true;
    if (a.X == xE)
        return b.Y < a.Y;
    if (a.X == xD)
        return b.Y > a.Y;
    return false;
}

// Ground elevation at a bank station: the top of a wall standing there, or the bed interpolated between points.
double CotaMargem(const std::vector<TPontoSecao>& p, double x) {
    bool achou = false;
    double cota = 0;
    for (const TPontoSecao& q : p)
        if (q.X == x) {
            cota = achou ? std::max(cota, q.Y) : q.Y;
            achou = true;
        }
    if (achou)
        return cota;
    for (std::size_t k = 1; k < p.size(); ++k)
        if (p[k - 1].X < x && x < p[k].X)
            return p[k - 1].Y + (p[k].Y - p[k - 1].Y) * (x - p[k - 1].X) / (p[k].X - p[k - 1].X);
    return p.front().Y;
}

// The bank from the station at (x, cota) to the n-value point q is steeper than 5H:1V.
bool TaludeIngreme(double x, double cota, const TPontoSecao& q) {
    const double dy = std::fabs(q.Y - cota);
    return dy > 0 && std::fabs(q.X - x) < kTaludeComposto * dy;
}

// The X positions of the vertical cut lines, ascending. A change of n at point k is a change between interval k
// (ending at the point) and interval k+1 (starting there). The points run left to right, so the cuts at points come
// in order, and the banks are merged in: no sort, which would cost N·log N on every evaluation of a large survey.
std::vector<double> Cortes(const std::vector<TPontoSecao>& p, double xE, double xD, double nUnico, TCorte corte,
                           bool& composto) {
    std::vector<double> cortes;
    composto = false;
    const std::size_t N = p.size();
    auto muda = [&](std::size_t k) { return RugIntervalo(p, k, nUnico) != RugIntervalo(p, k + 1, nUnico); };
    if (corte == TCorte::Rugosidade) {
        for (std::size_t k = 1; k + 1 < N; ++k)
            if (muda(k))
                cortes.push_back(p[k].X);
        return cortes;
    }
    std::vector<double> fora; // at the changes of n in the overbanks
    std::vector<std::size_t> quebrasCanal;
    for (std::size_t k = 1; k + 1 < N; ++k) {
        if (!muda(k))
            continue;
        const bool canalAntes = NoCanal(p[k - 1], p[k], xE, xD);
        const bool canalDepois = NoCanal(p[k], p[k + 1], xE, xD);
        if (canalAntes && canalDepois)
            quebrasCanal.push_back(k);
        else if (p[k].X < xE || p[k].X > xD)
            fora.push_back(p[k].X);
    }
    std::vector<double> canal{xE, xD};
    if (!quebrasCanal.empty()) {
        const TPontoSecao& primeira = p[quebrasCanal.front()];
        const TPontoSecao& ultima = p[quebrasCanal.back()];
        composto = TaludeIngreme(xE, CotaMargem(p, xE), primeira) || TaludeIngreme(xD, CotaMargem(p, xD), ultima);
        if (!composto) {
            canal.clear();
            canal.reserve(quebrasCanal.size() + 2);
            canal.push_back(xE);
            for (std::size_t k : quebrasCanal)
                canal.push_back(p[k].X);
            canal.push_back(xD);
        }
    }
    cortes.resize(fora.size() + canal.size());
    std::merge(fora.begin(), fora.end(), canal.begin(), canal.end(), cortes.begin());
    return cortes;
}

} // namespace

TConducaoSubdividida ConducaoSubdividida(const std::vector<TPontoSecao>& secao, double z, double margemE,
                                         double margemD, double nUnico, TCorte corte, bool subareas,
                                         const std::vector<TRestricaoSecao>* restricoes) {
    TConducaoSubdividida r;
    if (secao.size() < 2)
        return r;
    // Water above an end stands against a vertical wall there; the wall belongs to the element at its end.
    // Levees, obstructions and ineffective areas first: the ground line as the water at z sees it.
    thread_local std::vector<TPontoSecao> restrita;
    thread_local std::vector<TPontoSecao> extensao;
    const std::vector<TPontoSecao>& linha = restricoes ? LinhaNoNivel(secao, *restricoes, z, restrita) : secao;
    const std::vector<TPontoSecao>& pontos = ComParedes(linha, z, extensao);
    const std::size_t N = pontos.size();
    const std::size_t deslocamento = &pontos != &secao && z > secao.front().Y ? 1 : 0;
    // An interval of the extended line named as the section's own: a wall is named by the interval it continues.
    auto intervaloDaSecao = [&](std::size_t k) {
        if (&linha != &secao)
            return IntervaloNaSecao(secao, pontos[k].X);
        return std::clamp<std::size_t>(k - std::min(k, deslocamento), 1, secao.size() - 1);
    };
    const double xMin = pontos.front().X;
    const double xMax = pontos.back().X;
    const double xE = std::clamp(std::min(margemE, margemD), xMin, xMax);
    const double xD = std::clamp(std::max(margemE, margemD), xMin, xMax);
    std::vector<double> cortes = Cortes(pontos, xE, xD, nUnico, corte, r.CanalComposto);
    // Ascending already for points in order; a section out of order is sorted rather than mis-split.
    if (!std::is_sorted(cortes.begin(), cortes.end()))
        std::sort(cortes.begin(), cortes.end());
    cortes.erase(std::unique(cortes.begin(), cortes.end()), cortes.end());

    // Element j lies between cut j-1 and cut j. The sums live in a buffer kept between calls: the curve and the
    // critical-depth search evaluate a large survey hundreds of times, and fresh megabytes each time would cost
    // more than the sums themselves.
    struct Somas {
        double A = 0, P = 0, KHorton = 0, S = 0;
    };
    thread_local std::vector<Somas> zonas;
    zonas.assign(cortes.size() + 1, Somas{});
    auto somar = [](Somas& zona, double area, double comprimento, double n15, double largura) {
        zona.A += area;
        zona.S += largura;
        zona.P += comprimento;
        zona.KHorton += n15 * comprimento;
    };

    // The element of the first cut beyond x. The points run left to right, so it is nearly always the element the
    // last interval ended in or the next one: a search over a large survey's thousands of cuts on every interval
    // would cost more than the sums.
    std::size_t dica = 0;
    auto elementoApos = [&cortes, &dica](double x) {
        for (std::size_t j : {dica, dica + 1})
            if (j <= cortes.size() && (j == 0 || cortes[j - 1] <= x) && (j == cortes.size() || x < cortes[j]))
                return j;
        return static_cast<std::size_t>(std::upper_bound(cortes.begin(), cortes.end(), x) - cortes.begin());
    };

    // Each interval's wet part (below the level z; a point at the level is dry) adds the trapezoid between the water
    // surface and the bed to the element it lies in, split where a cut line crosses it.
    for (std::size_t k = 1; k < N; ++k) {
        const TPontoSecao& a = pontos[k - 1];
        const TPontoSecao& b = pontos[k];
        const bool aMolhado = a.Y < z;
        const bool bMolhado = b.Y < z;
        if (!aMolhado && !bMolhado)
            continue;
        if (b.SemAtrito) // the face of water that does not flow: no ground, no perimeter
            continue;
        const double n = RugIntervalo(pontos, k, nUnico);
        if (!RugosidadeValida(n)) {
            r.IntervaloInvalido = intervaloDaSecao(k);
            return r;
        }
        const double n15 = n * std::sqrt(n);
        double xa = a.X, da = z - a.Y, xb = b.X, db = z - b.Y;
        if (!aMolhado) {
            xa = InterseccaoNivel(a.X, a.Y, b.X, b.Y, z);
            da = 0;
        }
        if (!bMolhado) {
            xb = InterseccaoNivel(a.X, a.Y, b.X, b.Y, z);
            db = 0;
        }
        if (xa == xb) {
            // A wall on a cut line belongs to the element on its wet side.
            const auto j = b.Y < a.Y ? std::upper_bound(cortes.begin(), cortes.end(), xa) - cortes.begin()
                                     : std::lower_bound(cortes.begin(), cortes.end(), xa) - cortes.begin();
            somar(zonas[static_cast<std::size_t>(j)], 0, std::fabs(db - da), n15, 0);
            continue;
        }
        r.S += xb - xa;
        std::size_t j = elementoApos(xa);
        auto corte1 = cortes.begin() + static_cast<std::ptrdiff_t>(j);
        double x0 = xa, d0 = da;
        for (;;) {
            const bool corta = corte1 != cortes.end() && *corte1 < xb;
            const double x1 = corta ? *corte1 : xb;
            const double d1 = corta ? da + (db - da) * (x1 - xa) / (xb - xa) : db;
            const double dx = x1 - x0;
            const double dd = d1 - d0;
            somar(zonas[j], (d0 + d1) * dx / 2, std::sqrt(dx * dx + dd * dd), n15, dx);
            if (!corta) {
                dica = j;
                break;
            }
            x0 = x1;
            d0 = d1;
            ++corte1;
            ++j;
        }
    }

    // Conveyance of each element, A·R^(2/3)/n with n = (KHorton/P)^(2/3), is A·(A/KHorton)^(2/3); then the three flow
    // elements (left overbank, channel, right overbank) give the velocity coefficient.
    double aRegiao[3] = {0, 0, 0};
    double kRegiao[3] = {0, 0, 0};
    for (std::size_t j = 0; j < zonas.size(); ++j) {
        const Somas& somas = zonas[j];
        if (!(somas.P > 0))
            continue;
        TSubarea zona;
        zona.XInicio = j == 0 ? xMin : cortes[j - 1];
        zona.XFim = j == cortes.size() ? xMax : cortes[j];
        zona.A = somas.A;
        zona.P = somas.P;
        zona.S = somas.S;
        zona.KHorton = somas.KHorton;
        zona.n = DoisTercos(zona.KHorton / zona.P);
        zona.K = zona.A > 0 ? zona.A * DoisTercos(zona.A / zona.KHorton) : 0;
        if (corte == TCorte::Margens)
            zona.Regiao = zona.XFim <= xE && zona.XInicio < xE   ? TRegiao::MargemEsquerda
                          : zona.XInicio >= xD && zona.XFim > xD ? TRegiao::MargemDireita
                                                                 : TRegiao::Canal;
        r.A += zona.A;
        r.P += zona.P;
        r.K += zona.K;
        const auto regiao = static_cast<std::size_t>(zona.Regiao);
        aRegiao[regiao] += zona.A;
        kRegiao[regiao] += zona.K;
        if (subareas)
            r.Subareas.push_back(zona);
    }
    if (r.K > 0) {
        double soma = 0;
        for (int i = 0; i < 3; ++i)
            if (aRegiao[i] > 0)
                soma += kRegiao[i] * kRegiao[i] * kRegiao[i] / (aRegiao[i] * aRegiao[i]);
        r.Alfa = r.A * r.A * soma / (r.K * r.K * r.K);
    }
    return r;
}

double ProfundidadeCriticaEnergia(const std::vector<TPontoSecao>& pontos, double yMinimo, double margemE,
                                  double margemD, double vazao, double nUnico,
                                  const std::vector<TRestricaoSecao>* restricoes) {
    const double termo = vazao * vazao / k2G;
    auto energia = [&](double y) {
        const TConducaoSubdividida c =
            ConducaoSubdividida(pontos, y + yMinimo, margemE, margemD, nUnico, TCorte::Margens, false, restricoes);
        if (c.IntervaloInvalido != 0 || !(c.A > 0))
            return std::numeric_limits<double>::infinity();
        return y + c.Alfa * termo / (c.A * c.A);
    };
    // A compound section may have more than one local minimum: the samples find the least one, and a golden-section
    // search refines it between its neighbours.
    auto menorEnergia = [&](double cheia) {
        int melhor = 1;
        double eMelhor = energia(cheia / kAmostrasEnergia);
        for (int j = 2; j <= kAmostrasEnergia; ++j) {
            const double e = energia(cheia * j / kAmostrasEnergia);
            if (e < eMelhor) {
                eMelhor = e;
                melhor = j;
            }
        }
        double a = cheia * (melhor - 1) / kAmostrasEnergia;
        double b = melhor == kAmostrasEnergia ? cheia : cheia * (melhor + 1) / kAmostrasEnergia;
        const double razao = (std::sqrt(5.0) - 1) / 2;
        double c = b - razao * (b - a);
        double d = a + razao * (b - a);
        double ec = energia(c);
        double ed = energia(d);
        while (b - a > kTolCriticaEnergia) {
            if (ec < ed) {
                b = d;
                d = c;
                ed = ec;
                c = b - razao * (b - a);
                ec = energia(c);
            } else {
                a = c;
                c = d;
                ec = ed;
                d = a + razao * (b - a);
                ed = energia(d);
            }
        }
        return (a + b) / 2;
    };
    // The energy still falling at the top of the range: the critical depth lies above it, against the vertical walls
    // that extend the ends of the section. The range doubles until the least energy lies inside it.
    double topo = -yMinimo > 0 ? -yMinimo : 1.0;
    for (int tentativa = 0; tentativa < kExtensoesCritica; ++tentativa, topo *= 2) {
        const double y = menorEnergia(topo);
        if (topo - y >= 2 * kTolCriticaEnergia)
            return y;
    }
    return -1;
}

} // namespace sulvo
