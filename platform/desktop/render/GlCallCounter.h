#pragma once
// Counts the OpenGL calls a program makes, by kind, for measuring (not for the game): draw calls,
// state changes (what a driver must validate before the next draw: capabilities, blend and depth
// modes, bindings, programs, uniforms, vertex layouts, viewport) and texture uploads. Works by
// putting a counting function in front of libepoxy's dispatch pointers; libepoxy resolves a pointer
// on its first call, so the counter steps aside during each call and then puts itself back.
#include <epoxy/gl.h>

#include <type_traits>

namespace bench {

struct GlCalls {
    long draws = 0, stateChanges = 0, textureUploads = 0, bufferUploads = 0;
    GlCalls operator-(const GlCalls& o) const {
        return {draws - o.draws, stateChanges - o.stateChanges, textureUploads - o.textureUploads,
                bufferUploads - o.bufferUploads};
    }
};

inline GlCalls& GlCallTotals() {
    static GlCalls totals;
    return totals;
}

template <auto Slot, long GlCalls::*Counter, class Fn = std::remove_pointer_t<decltype(Slot)>>
struct GlHook;

template <auto Slot, long GlCalls::*Counter, class R, class... A>
struct GlHook<Slot, Counter, R (*)(A...)> {
    static inline R (*next)(A...) = nullptr;
    static void Install() {
        if (*Slot == &Call) return;
        next = *Slot;
        *Slot = &Call;
    }
    static R Call(A... a) {
        ++(GlCallTotals().*Counter);
        auto fn = next;
        *Slot = next;  // libepoxy's first-call stub calls through the pointer it has just set
        if constexpr (std::is_void_v<R>) {
            fn(a...);
            Install();
        } else {
            R r = fn(a...);
            Install();
            return r;
        }
    }
};

#define RINGPOUR_COUNT_GL(fn, counter) GlHook<&epoxy_##fn, &GlCalls::counter>::Install()

// Call once, before the first GL call to count.
inline void CountGlCalls() {
    RINGPOUR_COUNT_GL(glDrawArrays, draws);
    RINGPOUR_COUNT_GL(glDrawElements, draws);
    RINGPOUR_COUNT_GL(glDrawArraysInstanced, draws);
    RINGPOUR_COUNT_GL(glDrawElementsInstanced, draws);
    RINGPOUR_COUNT_GL(glTexImage2D, textureUploads);
    RINGPOUR_COUNT_GL(glTexSubImage2D, textureUploads);
    RINGPOUR_COUNT_GL(glBufferData, bufferUploads);
    RINGPOUR_COUNT_GL(glBufferSubData, bufferUploads);
    RINGPOUR_COUNT_GL(glEnable, stateChanges);
    RINGPOUR_COUNT_GL(glDisable, stateChanges);
    RINGPOUR_COUNT_GL(glBlendFunc, stateChanges);
    RINGPOUR_COUNT_GL(glBlendFuncSeparate, stateChanges);
    RINGPOUR_COUNT_GL(glDepthMask, stateChanges);
    RINGPOUR_COUNT_GL(glDepthFunc, stateChanges);
    RINGPOUR_COUNT_GL(glCullFace, stateChanges);
    RINGPOUR_COUNT_GL(glFrontFace, stateChanges);
    RINGPOUR_COUNT_GL(glPolygonOffset, stateChanges);
    RINGPOUR_COUNT_GL(glViewport, stateChanges);
    RINGPOUR_COUNT_GL(glScissor, stateChanges);
    RINGPOUR_COUNT_GL(glClearColor, stateChanges);
    RINGPOUR_COUNT_GL(glUseProgram, stateChanges);
    RINGPOUR_COUNT_GL(glActiveTexture, stateChanges);
    RINGPOUR_COUNT_GL(glBindTexture, stateChanges);
    RINGPOUR_COUNT_GL(glBindBuffer, stateChanges);
    RINGPOUR_COUNT_GL(glBindVertexArray, stateChanges);
    RINGPOUR_COUNT_GL(glBindFramebuffer, stateChanges);
    RINGPOUR_COUNT_GL(glVertexAttribPointer, stateChanges);
    RINGPOUR_COUNT_GL(glVertexAttribDivisor, stateChanges);
    RINGPOUR_COUNT_GL(glEnableVertexAttribArray, stateChanges);
    RINGPOUR_COUNT_GL(glDisableVertexAttribArray, stateChanges);
    RINGPOUR_COUNT_GL(glUniform1f, stateChanges);
    RINGPOUR_COUNT_GL(glUniform1i, stateChanges);
    RINGPOUR_COUNT_GL(glUniform2f, stateChanges);
    RINGPOUR_COUNT_GL(glUniform3f, stateChanges);
    RINGPOUR_COUNT_GL(glUniform4f, stateChanges);
    RINGPOUR_COUNT_GL(glUniformMatrix3fv, stateChanges);
    RINGPOUR_COUNT_GL(glUniformMatrix4fv, stateChanges);
}

#undef RINGPOUR_COUNT_GL

}  // namespace bench
