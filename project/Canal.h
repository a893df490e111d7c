#pragma once

#include "canal/Rota.h"

#include <string>
#include <vector>

// A canal of the project: its name, its route (ground, reaches, discharges, controls) and the steps its proposals of
// drops round to. It sits in the document beside the calculations, not among them: a route holds sections of its
// own, copied from calculations when the engineer picks them, so no calculation's later edit moves a canal.
namespace sulvo {

struct TCanal {
    std::string Nome;
    TRota Rota;
    TPassosProposta Passos;
    bool operator==(const TCanal&) const = default;
};

// The canals of a project as one state of its history: every canal edit holds the list before and after.
using TListaCanais = std::vector<TCanal>;

} // namespace sulvo
