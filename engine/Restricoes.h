#pragma once

#include "engine/PontoSecao.h"

#include <cstdint>
#include <string>
#include <vector>

// What a river model says about a cross section beside its ground line: levees, ineffective flow areas and blocked
// obstructions, applied at each water level as HEC-RAS applies them (Hydraulic Reference Manual, "Cross Section
// Geometry": levees, ineffective flow areas, blocked obstructions).
namespace sulvo {

enum class TTipoRestricao : std::uint8_t {
    DiqueEsquerdo,       // a levee at X: the ground left of it holds no water until the level tops the crest Y
    DiqueDireito,        // the same on the right of X
    Inefetiva,           // water between XInicio and XFim carries nothing until the level tops Y; then it all flows
    InefetivaPermanente, // carries nothing at any level
    Obstrucao,           // ground between XInicio and XFim blocked up to Y: no water below Y, and its faces are ground
};

struct TRestricaoSecao {
    TTipoRestricao Tipo = TTipoRestricao::Inefetiva;
    double XInicio = 0; // m, in the section's X; a levee's station in both
    double XFim = 0;
    double Y = 0; // elevation in the section's frame (0 at the lower end), m: crest, top of the area or obstruction
};

// "Dique esquerdo", "Área inefetiva", … as the report and the drawing name them.
std::string NomeRestricao(TTipoRestricao tipo);

// Whether the restriction changes the water at level z: a levee and a normal ineffective area until the level
// tops them, a permanent area and an obstruction always.
bool RestricaoAtiva(const TRestricaoSecao& r, double z);

// The ground line as water at level z sees it. An obstruction raises the ground between its stations to its top,
// with vertical faces that count in the wetted perimeter (with the n of the ground they stand on). A levee not
// topped cuts off the ground beyond it: the line starts (or ends) at the levee station, with a vertical wall up to the
// crest where the crest stands above the ground; that wall is ground too. An ineffective area not topped is filled
// up to the level: its water holds no flow, and the boundary between it and the water that flows is water, not
// ground, so the filled area's faces are marked SemAtrito and carry no perimeter. Gives `pontos` itself when nothing
// applies at z, else `linha` filled with the modified line.
const std::vector<TPontoSecao>& LinhaNoNivel(const std::vector<TPontoSecao>& pontos,
                                             const std::vector<TRestricaoSecao>& restricoes, double z,
                                             std::vector<TPontoSecao>& linha);

// Water area held at level z by the ineffective areas not topped (stored, not flowing), m²; the water a levee keeps
// out is not counted: it is not there.
double AreaRetida(const std::vector<TPontoSecao>& pontos, const std::vector<TRestricaoSecao>& restricoes, double z);

} // namespace sulvo
