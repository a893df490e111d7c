#pragma once

#include <optional>
#include <string>

// A project open in one window is marked by a lock file beside it, ".~lock.<name>#" as office suites name
// theirs, so that a second window opening it learns who has it and does not silently overwrite the other's
// work. The lock is created exclusively; one whose process no longer runs (a crash) is stale and taken over.
namespace sulvo {

class TTravaArquivo {
public:
    TTravaArquivo() = default;
    ~TTravaArquivo() { Liberar(); }
    TTravaArquivo(const TTravaArquivo&) = delete;
    TTravaArquivo& operator=(const TTravaArquivo&) = delete;

    // "/pasta/.~lock.p.svo#" for "/pasta/p.svo".
    static std::string NomeTrava(const std::string& projeto);
    // Who holds the project open, when a running process does ("usuário na máquina, processo N"); nothing
    // for a project without a lock or with a stale one.
    static std::optional<std::string> Dono(const std::string& projeto);

    // Marks `projeto` as open here, releasing the lock held before. False when another running process
    // holds it (the project is then not marked) or the lock cannot be created (a read-only folder: nothing to
    // protect there, the project cannot be saved either).
    bool Travar(const std::string& projeto);
    // Removes the lock this object created, if it is still the one it wrote.
    void Liberar();
    const std::string& Trava() const { return trava_; }

private:
    std::string trava_;    // the lock file held; empty when none
    std::string conteudo_; // what was written into it
};

} // namespace sulvo
