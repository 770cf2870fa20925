/*
 * Holds one process-wide sink that receives each traced event; while it is empty, Trace drops the
 * event.
 */
#include "engine/base/trace.h"

namespace eng {
namespace {
TraceSink& Sink() {
    static TraceSink sink;
    return sink;
}
}  // namespace

TraceSink SetTraceSink(TraceSink sink) {
    TraceSink old = std::move(Sink());
    Sink() = std::move(sink);
    return old;
}

void Trace(std::string_view kind, std::string_view text) {
    if (Sink()) Sink()(kind, text);
}

}  // namespace eng
