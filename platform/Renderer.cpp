#include "platform/Renderer.h"

namespace platform {

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

void Renderer::Draw(Backend& backend) {
    _list.Clear();
    backend.Present(_list);
}

}  // namespace platform
