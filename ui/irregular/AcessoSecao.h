#pragma once

#include <functional>
#include <string>

namespace sulvo {

class TSulvoIrregular;

// How the irregular page's table and windows reach the section they show. They never keep it: they read the
// project's current section through `Ler` and change it only through `Editar`, each call one step of the project's
// history named `texto` (the page makes the step; the project undoes it).
struct TAcessoSecao {
    std::function<const TSulvoIrregular&()> Ler;
    std::function<void(const std::string& texto, const std::function<void(TSulvoIrregular&)>& edicao)> Editar;
};

} // namespace sulvo
