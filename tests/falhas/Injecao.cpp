// Preloaded into a program that saves a file: every system call the save makes on the folder under test
// (opening a file there, writing, syncing, giving permissions and owner, closing, renaming) is a numbered step.
// FALHA_PASTA     the folder under test; calls elsewhere (fonts, the program's own files) pass untouched.
// FALHA_MODO      unset: the steps are only counted;
//                 "erro:N:E"  step N fails with errno E, without being carried out;
//                 "matar:N"   the process is killed (SIGKILL) just before step N.
// FALHA_REGISTRO  a file that receives, at exit or at the kill, the kind of every step taken, one a line.
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

constexpr int kMaxFd = 4096;
unsigned char vigiado[kMaxFd]; // 1: a file of the folder; 2: the folder itself
std::string* registro;         // the kinds of the steps so far, one a line

template <class F> F Real(const char* nome) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, nome));
}

const char* Pasta() {
    static const char* pasta = getenv("FALHA_PASTA") ? getenv("FALHA_PASTA") : "\x01";
    return pasta;
}

bool NaPasta(const char* caminho) {
    const size_t n = strlen(Pasta());
    return caminho && strncmp(caminho, Pasta(), n) == 0 && (caminho[n] == '/' || caminho[n] == '\0');
}

void Registrar() {
    const char* arquivo = getenv("FALHA_REGISTRO");
    if (!arquivo || !registro)
        return;
    static auto abrir = Real<int (*)(const char*, int, ...)>("open");
    static auto escrever = Real<ssize_t (*)(int, const void*, size_t)>("write");
    static auto fechar = Real<int (*)(int)>("close");
    const int fd = abrir(arquivo, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    (void)!escrever(fd, registro->data(), registro->size());
    fechar(fd);
}

__attribute__((constructor)) void Iniciar() {
    registro = new std::string;
    atexit(Registrar);
}

// One more step, of kind `tipo`: 0 to carry it out, or the errno it fails with.
int Passo(const char* tipo) {
    if (!registro)
        return 0;
    int passo = 1;
    for (char c : *registro)
        passo += c == '\n';
    const char* modo = getenv("FALHA_MODO");
    int n = 0, e = 0;
    if (modo && sscanf(modo, "matar:%d", &n) == 1 && n == passo) {
        Registrar();
        raise(SIGKILL);
    }
    *registro += tipo;
    if (modo && sscanf(modo, "erro:%d:%d", &n, &e) == 2 && n == passo) {
        *registro += " falhou\n";
        return e;
    }
    *registro += '\n';
    return 0;
}

int Vigiado(int fd) {
    return fd >= 0 && fd < kMaxFd ? vigiado[fd] : 0;
}

int Aberto(int flags, int fd) {
    if (fd >= 0 && fd < kMaxFd)
        vigiado[fd] = (flags & O_DIRECTORY) ? 2 : 1;
    return fd;
}

const char* TipoAbertura(int flags) {
    return (flags & O_DIRECTORY) ? "abrir-pasta" : (flags & O_CREAT) ? "criar" : "abrir";
}

mode_t Modo(int flags, va_list ap) {
    return (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(ap, int)) : 0;
}

} // namespace

extern "C" {

int open(const char* caminho, int flags, ...) {
    static auto real = Real<int (*)(const char*, int, ...)>("open");
    va_list ap;
    va_start(ap, flags);
    const mode_t modo = Modo(flags, ap);
    va_end(ap);
    if (!NaPasta(caminho))
        return real(caminho, flags, modo);
    if (int e = Passo(TipoAbertura(flags))) {
        errno = e;
        return -1;
    }
    return Aberto(flags, real(caminho, flags, modo));
}

int open64(const char* caminho, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t modo = Modo(flags, ap);
    va_end(ap);
    return open(caminho, flags, modo);
}

int openat(int pasta, const char* caminho, int flags, ...) {
    static auto real = Real<int (*)(int, const char*, int, ...)>("openat");
    va_list ap;
    va_start(ap, flags);
    const mode_t modo = Modo(flags, ap);
    va_end(ap);
    if (pasta != AT_FDCWD || !NaPasta(caminho))
        return real(pasta, caminho, flags, modo);
    if (int e = Passo(TipoAbertura(flags))) {
        errno = e;
        return -1;
    }
    return Aberto(flags, real(pasta, caminho, flags, modo));
}

ssize_t write(int fd, const void* dados, size_t n) {
    static auto real = Real<ssize_t (*)(int, const void*, size_t)>("write");
    if (Vigiado(fd))
        if (int e = Passo("gravar")) {
            errno = e;
            return -1;
        }
    return real(fd, dados, n);
}

int fsync(int fd) {
    static auto real = Real<int (*)(int)>("fsync");
    if (Vigiado(fd))
        if (int e = Passo(Vigiado(fd) == 2 ? "sincronizar-pasta" : "sincronizar")) {
            errno = e;
            return -1;
        }
    return real(fd);
}

int fdatasync(int fd) {
    static auto real = Real<int (*)(int)>("fdatasync");
    if (Vigiado(fd))
        if (int e = Passo("sincronizar")) {
            errno = e;
            return -1;
        }
    return real(fd);
}

int fchmod(int fd, mode_t modo) {
    static auto real = Real<int (*)(int, mode_t)>("fchmod");
    if (Vigiado(fd))
        if (int e = Passo("permissoes")) {
            errno = e;
            return -1;
        }
    return real(fd, modo);
}

int fchown(int fd, uid_t dono, gid_t grupo) {
    static auto real = Real<int (*)(int, uid_t, gid_t)>("fchown");
    if (Vigiado(fd))
        if (int e = Passo("dono")) {
            errno = e;
            return -1;
        }
    return real(fd, dono, grupo);
}

int close(int fd) {
    static auto real = Real<int (*)(int)>("close");
    const int tipo = Vigiado(fd);
    if (tipo) {
        vigiado[fd] = 0;
        // The descriptor is released whatever the result, as the kernel does.
        if (int e = Passo(tipo == 2 ? "fechar-pasta" : "fechar")) {
            real(fd);
            errno = e;
            return -1;
        }
    }
    return real(fd);
}

int rename(const char* de, const char* para) {
    static auto real = Real<int (*)(const char*, const char*)>("rename");
    if (NaPasta(de))
        if (int e = Passo("renomear")) {
            errno = e;
            return -1;
        }
    return real(de, para);
}

} // extern "C"
