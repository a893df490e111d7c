#include "engine/Restricoes.h"

#include <algorithm>
#include <cstddef>

namespace sulvo {
namespace {

// Index of the first point at X = x, a point being put on the ground line there when none stands at x; x beyond the
// line is taken at its end. The new point splits an interval and takes its n.
std::size_t PontoEm(std::vector<TPontoSecao>& l, double x) {
    if (x <= l.front().X)
        return 0;
    if (x >= l.back().X) {
        std::size_t k = l.size() - 1;
        while (k > 0 && l[k - 1].X == l.back().X)
            --k;
        return k;
    }
    const auto it = std::lower_bound(l.begin(), l.end(), x, [](const TPontoSecao& p, double v) { return p.X < v; });
    const auto k = static_cast<std::size_t>(it - l.begin());
    if (l[k].X == x)
        return k;
    const TPontoSecao& a = l[k - 1];
    const TPontoSecao& b = l[k];
    TPontoSecao novo = b;
    novo.X = x;
    novo.Y = a.Y + (b.Y - a.Y) * (x - a.X) / (b.X - a.X);
    novo.SemAtrito = false;
    l.insert(l.begin() + static_cast<std::ptrdiff_t>(k), novo);
    return k;
}

std::size_t UltimoEm(const std::vector<TPontoSecao>& l, std::size_t k) {
    while (k + 1 < l.size() && l[k + 1].X == l[k].X)
        ++k;
    return k;
}

TPontoSecao Ponto(double x, double y, const TPontoSecao& modelo, bool semAtrito) {
    TPontoSecao p = modelo;
    p.X = x;
    p.Y = y;
    p.SemAtrito = semAtrito;
    return p;
}

// The ground between a and b raised to at least e, with vertical faces at a and b; the faces are marked `semAtrito`.
// A wall standing at a or b (an end of the section, a step) is raised with the ground between: it lies in the area.
void Elevar(std::vector<TPontoSecao>& l, double a, double b, double e, bool semAtrito) {
    a = std::max(a, l.front().X);
    b = std::min(b, l.back().X);
    if (!(a < b))
        return;
    const std::size_t ia = PontoEm(l, a);
    const std::size_t ib = UltimoEm(l, PontoEm(l, b));
    std::vector<TPontoSecao> r(l.begin(), l.begin() + static_cast<std::ptrdiff_t>(ia + 1));
    r.reserve(l.size() + 8);
    if (l[ia].Y < e)
        r.push_back(Ponto(a, e, l[ia + 1], semAtrito));
    for (std::size_t k = ia + 1; k <= ib; ++k) {
        const TPontoSecao& antes = l[k - 1];
        const TPontoSecao& p = l[k];
        // Where the ground crosses e the raised line turns: a point there keeps it the upper envelope.
        if ((antes.Y < e && p.Y > e) || (antes.Y > e && p.Y < e))
            r.push_back(Ponto(InterseccaoNivel(antes.X, antes.Y, p.X, p.Y, e), e, p, false));
        r.push_back(Ponto(p.X, std::max(p.Y, e), p, false));
    }
    if (l[ib].Y < e)
        r.push_back(Ponto(b, l[ib].Y, l[ib], semAtrito));
    r.insert(r.end(), l.begin() + static_cast<std::ptrdiff_t>(ib + 1), l.end());
    l = std::move(r);
}

void DiqueEsquerdo(std::vector<TPontoSecao>& l, double s, double crista) {
    const std::size_t k = PontoEm(l, s);
    l.erase(l.begin(), l.begin() + static_cast<std::ptrdiff_t>(k));
    if (l.front().Y < crista) {
        // The levee's face takes the n of the ground on the water's side.
        const double n = l.size() > 1 ? l[1].Rug : l.front().Rug;
        l.insert(l.begin(), Ponto(l.front().X, crista, l.front(), false));
        l[1].Rug = n;
    }
}

void DiqueDireito(std::vector<TPontoSecao>& l, double s, double crista) {
    const std::size_t k = UltimoEm(l, PontoEm(l, s));
    l.erase(l.begin() + static_cast<std::ptrdiff_t>(k + 1), l.end());
    if (l.back().Y < crista)
        l.push_back(Ponto(l.back().X, crista, l.back(), false));
}

// Water depth z - y integrated over x from a to b along the segment p–q (no water where the ground is above z).
double AreaSobSegmento(const TPontoSecao& p, const TPontoSecao& q, double z, double a, double b) {
    const double x0 = std::max(p.X, a);
    const double x1 = std::min(q.X, b);
    if (!(x0 < x1))
        return 0;
    auto y = [&](double x) { return p.Y + (q.Y - p.Y) * (x - p.X) / (q.X - p.X); };
    const double d0 = z - y(x0);
    const double d1 = z - y(x1);
    if (d0 <= 0 && d1 <= 0)
        return 0;
    if (d0 >= 0 && d1 >= 0)
        return (d0 + d1) * (x1 - x0) / 2;
    const double xc = x0 + (x1 - x0) * d0 / (d0 - d1); // where the ground meets the level
    return d0 > 0 ? d0 * (xc - x0) / 2 : d1 * (x1 - xc) / 2;
}

} // namespace

std::string NomeRestricao(TTipoRestricao tipo) {
    switch (tipo) {
    case TTipoRestricao::DiqueEsquerdo:
        return "Dique esquerdo";
    case TTipoRestricao::DiqueDireito:
        return "Dique direito";
    case TTipoRestricao::Inefetiva:
        return "Área inefetiva";
    case TTipoRestricao::InefetivaPermanente:
        return "Área inefetiva permanente";
    case TTipoRestricao::Obstrucao:
        return "Obstrução";
    }
    return {};
}

bool RestricaoAtiva(const TRestricaoSecao& r, double z) {
    switch (r.Tipo) {
    case TTipoRestricao::DiqueEsquerdo:
    case TTipoRestricao::DiqueDireito:
    case TTipoRestricao::Inefetiva:
        return !(z > r.Y);
    case TTipoRestricao::InefetivaPermanente:
    case TTipoRestricao::Obstrucao:
        return true;
    }
    return false;
}

const std::vector<TPontoSecao>& LinhaNoNivel(const std::vector<TPontoSecao>& pontos,
                                             const std::vector<TRestricaoSecao>& restricoes, double z,
                                             std::vector<TPontoSecao>& linha) {
    if (pontos.size() < 2 || std::none_of(restricoes.begin(), restricoes.end(),
                                          [z](const TRestricaoSecao& r) { return RestricaoAtiva(r, z); }))
        return pontos;
    linha = pontos;
    // Ground first (obstructions, then levees), then the water that does not flow.
    for (const TRestricaoSecao& r : restricoes)
        if (r.Tipo == TTipoRestricao::Obstrucao)
            Elevar(linha, r.XInicio, r.XFim, r.Y, false);
    for (const TRestricaoSecao& r : restricoes) {
        if (!RestricaoAtiva(r, z) || linha.size() < 2)
            continue;
        if (r.Tipo == TTipoRestricao::DiqueEsquerdo)
            DiqueEsquerdo(linha, r.XInicio, r.Y);
        else if (r.Tipo == TTipoRestricao::DiqueDireito)
            DiqueDireito(linha, r.XInicio, r.Y);
    }
    for (const TRestricaoSecao& r : restricoes)
        if ((r.Tipo == TTipoRestricao::Inefetiva || r.Tipo == TTipoRestricao::InefetivaPermanente) &&
            RestricaoAtiva(r, z) && linha.size() >= 2)
            Elevar(linha, r.XInicio, r.XFim, z, true);
    return linha;
}

double AreaRetida(const std::vector<TPontoSecao>& pontos, const std::vector<TRestricaoSecao>& restricoes, double z) {
    std::vector<TRestricaoSecao> solo;
    for (const TRestricaoSecao& r : restricoes)
        if (r.Tipo != TTipoRestricao::Inefetiva && r.Tipo != TTipoRestricao::InefetivaPermanente)
            solo.push_back(r);
    std::vector<TPontoSecao> buffer;
    const std::vector<TPontoSecao>& l = LinhaNoNivel(pontos, solo, z, buffer);
    double area = 0;
    for (const TRestricaoSecao& r : restricoes) {
        if ((r.Tipo != TTipoRestricao::Inefetiva && r.Tipo != TTipoRestricao::InefetivaPermanente) ||
            !RestricaoAtiva(r, z))
            continue;
        for (std::size_t k = 1; k < l.size(); ++k)
            if (l[k].X > l[k - 1].X)
                area += AreaSobSegmento(l[k - 1], l[k], z, r.XInicio, r.XFim);
    }
    return area;
}

} // namespace sulvo
