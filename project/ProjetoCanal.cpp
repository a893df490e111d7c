// The project's canals: their edits, each one step of the document's one history holding the list of canals before
// and after it (a canal is a few thousand numbers at most; a whole list per step keeps additions, removals and
// edits one mechanism).
#include "project/Projeto.h"

#include <algorithm>
#include <charconv>

namespace sulvo {

int TProjeto::IndiceCanal(const std::string& nomeOuNumero) const {
    for (std::size_t i = 0; i < canais_.size(); ++i)
        if (canais_[i].Nome == nomeOuNumero)
            return static_cast<int>(i);
    int numero = 0;
    const char* fim = nomeOuNumero.data() + nomeOuNumero.size();
    const auto [ptr, erro] = std::from_chars(nomeOuNumero.data(), fim, numero);
    if (erro == std::errc() && ptr == fim && numero >= 1 && numero <= static_cast<int>(canais_.size()))
        return numero - 1;
    return -1;
}

std::string TProjeto::NomeNovoCanal() const {
    for (int k = 1;; ++k) {
        std::string nome = "Canal " + std::to_string(k);
        if (std::none_of(canais_.begin(), canais_.end(), [&](const TCanal& c) { return c.Nome == nome; }))
            return nome;
    }
}

void TProjeto::RegistrarCanais(std::string texto, TListaCanais antes) {
    if (antes == canais_)
        return;
    THistorico::Passo passo;
    passo.Texto = std::move(texto);
    passo.CanaisAntes = std::move(antes);
    passo.CanaisDepois = canais_;
    passo.AtualAntes = passo.AtualDepois = atual_;
    Registrar(std::move(passo));
    if (AoAlterarCanais)
        AoAlterarCanais();
}

void TProjeto::AplicarCanais(const std::optional<TListaCanais>& canais) {
    if (!canais)
        return;
    canais_ = *canais;
    if (AoAlterarCanais)
        AoAlterarCanais();
}

std::size_t TProjeto::AdicionarCanal(TCanal canal, std::string texto) {
    TListaCanais antes = canais_;
    if (canal.Nome.empty())
        canal.Nome = NomeNovoCanal();
    canais_.push_back(std::move(canal));
    RegistrarCanais(std::move(texto), std::move(antes));
    return canais_.size() - 1;
}

void TProjeto::AlterarCanal(std::size_t i, std::string texto, const std::function<void(TCanal&)>& edicao) {
    if (i >= canais_.size())
        return;
    TListaCanais antes = canais_;
    edicao(canais_[i]);
    RegistrarCanais(std::move(texto), std::move(antes));
}

void TProjeto::RemoverCanal(std::size_t i) {
    if (i >= canais_.size())
        return;
    TListaCanais antes = canais_;
    canais_.erase(canais_.begin() + static_cast<std::ptrdiff_t>(i));
    RegistrarCanais("Excluir canal", std::move(antes));
}

void TProjeto::CarregarCanal(TCanal canal) {
    canais_.push_back(std::move(canal));
}

} // namespace sulvo
