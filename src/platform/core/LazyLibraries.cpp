/*
 * Puts off loading the SDL libraries and curl until something first calls into them. With the
 * build switch on, the libraries' function names are defined here as small assembly stubs, so the
 * game links against these. A first call passes through the common thunk to korvath_lazy_resolve,
 * which gets the library from Open and patches the entry. Loaded reads the same handles. The
 * assembly is x86-64 for ELF, and its data must match Entry field by field.
 */
#include "platform/core/LazyLibraries.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

// Each entry point of a library listed below is a jump through its own slot. The slot first holds the entry's
// thunk, which saves the caller's argument registers, has korvath_lazy_resolve open the library and find the
// function, writes the function into the slot and jumps to it with the registers as they were; every later call
// jumps straight there. Signatures (variadic ones too) need not be known: the arguments are never touched.

#ifdef KORVATH_LAZY_LIBRARIES

namespace {

// The position is the library's number, used by the entry macros below and by Loaded through its
// enum. Reordering one without the others would look functions up in the wrong library.
constexpr std::array<const char*, 5> kSonames{KORVATH_SONAME_SDL2, KORVATH_SONAME_SDL2_MIXER, KORVATH_SONAME_SDL2_TTF,
                                              KORVATH_SONAME_SDL2_IMAGE, KORVATH_SONAME_CURL};
// Null until the library has been opened. A handle is never closed, so addresses already written
// into the slots stay valid.
std::array<std::atomic<void*>, kSonames.size()> handles;

// Laid out as the assembly below writes each entry.
struct Entry {
    // Must stay first: the stub jumps through the address stored at the entry's own label, which
    // is offset 0.
    std::atomic<void*> target;
    const char* name;
    // Eight bytes on 64-bit Linux, the same as the .quad the macro writes for it.
    long library;
};
// Three .quad values of 8 bytes make 24. This catches a change of size, but not two fields
// swapped.
static_assert(sizeof(Entry) == 24);
// Curl has to be the last library, number 4 of 5; adding a library after it means changing this
// check as well.
static_assert(static_cast<size_t>(engine::LazyLibraries::Library::Curl) + 1 == kSonames.size());

// Takes no lock. Two threads may both find null and both call dlopen, which returns the same
// handle for a library already loaded, so both store the same value.
void* Open(long library) {
    void* handle = handles[library].load(std::memory_order_acquire);
    if (handle) return handle;
    // RTLD_LOCAL keeps the library's symbols out of the global scope. They are reached through the
    // handle only, so they do not mix with the stubs of the same names.
    handle = dlopen(kSonames[library], RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "korvath: cannot load %s: %s\n", kSonames[library], dlerror());
        // The caller expects some library function of unknown signature, so there is no way to
        // hand it an error; the process ends with the reason on stderr.
        std::abort();
    }
    handles[library].store(handle, std::memory_order_release);
    return handle;
}

} // namespace

// Called from the assembly only, hence the unmangled name and the attribute that keeps it from
// being dropped as unused. The entry comes in rdi, copied from r11, and the address goes back in
// rax. The thunk's frame holds 8 general registers (64 bytes) and 8 vector registers (128 bytes),
// 192 in all; movdqa faults unless its address is a multiple of 16.
extern "C" __attribute__((visibility("hidden"), used)) void* korvath_lazy_resolve(Entry* entry) {
    // Searching by handle looks in that library and its dependencies, not in the program, so it
    // finds the real function and not the stub of the same name.
    void* function = dlsym(Open(entry->library), entry->name);
    if (!function) {
        std::fprintf(stderr, "korvath: %s has no %s: %s\n", kSonames[entry->library], entry->name, dlerror());
        std::abort();
    }
    // Threads racing on a first call resolve the same address and store it twice, which is
    // harmless. One that still reads the old slot just goes through the thunk again.
    entry->target.store(function, std::memory_order_release);
    return function;
}

// The common thunk: r11 holds the entry; the argument registers (and rax, the count of vector registers a
// variadic call passes) are kept across the resolve, on a 16-byte aligned frame.
asm(R"(
    .pushsection .text
    .p2align 4
korvath_lazy_common:
    pushq %rbp
    movq %rsp, %rbp
    subq $192, %rsp
    andq $-16, %rsp
    movq %rdi, 0(%rsp)
    movq %rsi, 8(%rsp)
    movq %rdx, 16(%rsp)
    movq %rcx, 24(%rsp)
    movq %r8, 32(%rsp)
    movq %r9, 40(%rsp)
    movq %rax, 48(%rsp)
    movq %r10, 56(%rsp)
    movdqa %xmm0, 64(%rsp)
    movdqa %xmm1, 80(%rsp)
    movdqa %xmm2, 96(%rsp)
    movdqa %xmm3, 112(%rsp)
    movdqa %xmm4, 128(%rsp)
    movdqa %xmm5, 144(%rsp)
    movdqa %xmm6, 160(%rsp)
    movdqa %xmm7, 176(%rsp)
    movq %r11, %rdi
    call korvath_lazy_resolve
    movq %rax, %r11
    movq 0(%rsp), %rdi
    movq 8(%rsp), %rsi
    movq 16(%rsp), %rdx
    movq 24(%rsp), %rcx
    movq 32(%rsp), %r8
    movq 40(%rsp), %r9
    movq 48(%rsp), %rax
    movq 56(%rsp), %r10
    movdqa 64(%rsp), %xmm0
    movdqa 80(%rsp), %xmm1
    movdqa 96(%rsp), %xmm2
    movdqa 112(%rsp), %xmm3
    movdqa 128(%rsp), %xmm4
    movdqa 144(%rsp), %xmm5
    movdqa 160(%rsp), %xmm6
    movdqa 176(%rsp), %xmm7
    movq %rbp, %rsp
    popq %rbp
    jmpq *%r11
    .popsection
)");

// Turns the library number into text, so that 4 becomes the "4" in the entry's .quad line.
#define KORVATH_LAZY_STRING(x) #x
// Writes three pieces for one function: the Entry in writable data, as its slot is patched at run
// time; the name for dlsym; and the public stub with its thunk. Stub and thunk jump rather than
// call, so the caller's return address stays on top of the stack and the real function returns
// straight to the caller. r11 can carry the entry because the calling convention passes no
// argument in it. The thunk has its own endbr64 because it is reached by an indirect jump.
#define KORVATH_LAZY_ENTRY(library, name)                                                                              \
    asm(".pushsection .data.rel.local,\"aw\",@progbits\n"                                                              \
        ".balign 8\n"                                                                                                  \
        "korvath_lazy_" #name ":\n"                                                                                    \
        ".quad korvath_lazy_thunk_" #name "\n"                                                                         \
        ".quad korvath_lazy_name_" #name "\n"                                                                          \
        ".quad " KORVATH_LAZY_STRING(library) "\n"                                                                     \
                                              ".popsection\n"                                                          \
                                              ".pushsection .rodata\n"                                                 \
                                              "korvath_lazy_name_" #name ":\n"                                         \
                                              ".asciz \"" #name "\"\n"                                                 \
                                              ".popsection\n"                                                          \
                                              ".pushsection .text\n"                                                   \
                                              ".globl " #name "\n"                                                     \
                                              ".type " #name ", @function\n"                                           \
                                              ".p2align 4\n" #name ":\n"                                               \
                                              "endbr64\n"                                                              \
                                              "jmpq *korvath_lazy_" #name "(%rip)\n"                                   \
                                              ".size " #name ", .-" #name "\n"                                         \
                                              "korvath_lazy_thunk_" #name ":\n"                                        \
                                              "endbr64\n"                                                              \
                                              "leaq korvath_lazy_" #name "(%rip), %r11\n"                              \
                                              "jmp korvath_lazy_common\n"                                              \
                                              ".popsection\n");

// The entry points the game calls, by library; a call to one not listed here fails the link.
#define SDL2_ENTRY(name) KORVATH_LAZY_ENTRY(0, name)
// The number picks the name in kSonames, here kSonames[1].
#define MIXER_ENTRY(name) KORVATH_LAZY_ENTRY(1, name)
#define TTF_ENTRY(name) KORVATH_LAZY_ENTRY(2, name)
#define IMAGE_ENTRY(name) KORVATH_LAZY_ENTRY(3, name)
#define CURL_ENTRY(name) KORVATH_LAZY_ENTRY(4, name)

// Names must be those the linker sees, not header macros: SDL_BlitSurface is a macro for
// SDL_UpperBlit, so the latter is listed. A name put under a library that cannot supply it still
// links, and aborts at its first call. Listing one twice defines its labels twice and fails to
// assemble.
SDL2_ENTRY(SDL_ConvertSurfaceFormat)
SDL2_ENTRY(SDL_CreateRGBSurfaceWithFormat)
SDL2_ENTRY(SDL_CreateRenderer)
SDL2_ENTRY(SDL_CreateTextureFromSurface)
SDL2_ENTRY(SDL_CreateWindow)
SDL2_ENTRY(SDL_DestroyRenderer)
SDL2_ENTRY(SDL_DestroyTexture)
SDL2_ENTRY(SDL_DestroyWindow)
SDL2_ENTRY(SDL_DisableScreenSaver)
SDL2_ENTRY(SDL_FreeSurface)
SDL2_ENTRY(SDL_GL_GetCurrentContext)
SDL2_ENTRY(SDL_GL_GetProcAddress)
SDL2_ENTRY(SDL_GetError)
SDL2_ENTRY(SDL_GetHint)
SDL2_ENTRY(SDL_GetHintBoolean)
SDL2_ENTRY(SDL_GetKeyboardFocus)
SDL2_ENTRY(SDL_GetRendererInfo)
SDL2_ENTRY(SDL_GetRendererOutputSize)
SDL2_ENTRY(SDL_GetWindowSurface)
SDL2_ENTRY(SDL_InitSubSystem)
SDL2_ENTRY(SDL_IntersectRect)
SDL2_ENTRY(SDL_MapRGBA)
SDL2_ENTRY(SDL_OpenURL)
SDL2_ENTRY(SDL_PollEvent)
SDL2_ENTRY(SDL_QuitSubSystem)
SDL2_ENTRY(SDL_RWFromConstMem)
SDL2_ENTRY(SDL_RWFromMem)
SDL2_ENTRY(SDL_RWclose)
SDL2_ENTRY(SDL_RWtell)
SDL2_ENTRY(SDL_RenderClear)
SDL2_ENTRY(SDL_RenderCopyF)
SDL2_ENTRY(SDL_RenderFillRectsF)
SDL2_ENTRY(SDL_RenderFlush)
SDL2_ENTRY(SDL_RenderGeometry)
SDL2_ENTRY(SDL_RenderGetScale)
SDL2_ENTRY(SDL_RenderGetViewport)
SDL2_ENTRY(SDL_RenderPresent)
SDL2_ENTRY(SDL_RenderReadPixels)
SDL2_ENTRY(SDL_RenderSetClipRect)
SDL2_ENTRY(SDL_RenderSetLogicalSize)
SDL2_ENTRY(SDL_SetHint)
SDL2_ENTRY(SDL_SetRenderDrawBlendMode)
SDL2_ENTRY(SDL_SetRenderDrawColor)
SDL2_ENTRY(SDL_SetSurfaceBlendMode)
SDL2_ENTRY(SDL_SetTextureAlphaMod)
SDL2_ENTRY(SDL_SetTextureBlendMode)
SDL2_ENTRY(SDL_SetTextureColorMod)
SDL2_ENTRY(SDL_ShowMessageBox)
SDL2_ENTRY(SDL_UpperBlit)
SDL2_ENTRY(SDL_strcasecmp)

MIXER_ENTRY(Mix_AllocateChannels)
MIXER_ENTRY(Mix_CloseAudio)
MIXER_ENTRY(Mix_FreeChunk)
MIXER_ENTRY(Mix_GetChunk)
MIXER_ENTRY(Mix_HaltChannel)
MIXER_ENTRY(Mix_OpenAudio)
MIXER_ENTRY(Mix_PlayChannel)
MIXER_ENTRY(Mix_Playing)
MIXER_ENTRY(Mix_QuerySpec)
MIXER_ENTRY(Mix_QuickLoad_RAW)
MIXER_ENTRY(Mix_Volume)

TTF_ENTRY(TTF_CloseFont)
TTF_ENTRY(TTF_FontAscent)
TTF_ENTRY(TTF_GlyphIsProvided32)
TTF_ENTRY(TTF_Init)
TTF_ENTRY(TTF_OpenFontIndex)
TTF_ENTRY(TTF_Quit)
TTF_ENTRY(TTF_RenderUTF8_Blended)
TTF_ENTRY(TTF_SizeUTF8)

IMAGE_ENTRY(IMG_LoadPNG_RW)
IMAGE_ENTRY(IMG_SavePNG)
IMAGE_ENTRY(IMG_SavePNG_RW)
IMAGE_ENTRY(IMG_isPNG)

CURL_ENTRY(curl_easy_cleanup)
CURL_ENTRY(curl_easy_getinfo)
CURL_ENTRY(curl_easy_init)
CURL_ENTRY(curl_easy_setopt)
CURL_ENTRY(curl_easy_strerror)
CURL_ENTRY(curl_free)
CURL_ENTRY(curl_global_init)
CURL_ENTRY(curl_multi_add_handle)
CURL_ENTRY(curl_multi_cleanup)
CURL_ENTRY(curl_multi_info_read)
CURL_ENTRY(curl_multi_init)
CURL_ENTRY(curl_multi_perform)
CURL_ENTRY(curl_multi_poll)
CURL_ENTRY(curl_multi_remove_handle)
CURL_ENTRY(curl_multi_wakeup)
CURL_ENTRY(curl_slist_append)
CURL_ENTRY(curl_slist_free_all)
CURL_ENTRY(curl_url)
CURL_ENTRY(curl_url_cleanup)
CURL_ENTRY(curl_url_get)
CURL_ENTRY(curl_url_set)

#endif

namespace engine::LazyLibraries {

// Asks without loading anything, so a caller can tell whether a library has been used yet.
bool Loaded(Library library) {
#ifdef KORVATH_LAZY_LIBRARIES
    // Acquire pairs with the release store in Open. True means only that the library was opened,
    // not that its own init function has run.
    return handles[static_cast<size_t>(library)].load(std::memory_order_acquire) != nullptr;
#else
    (void)library;
    return true; // linked as usual, loaded at start
#endif
}

} // namespace engine::LazyLibraries
