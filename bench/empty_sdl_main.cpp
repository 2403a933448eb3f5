// The floor for the game's start-up: a program that does nothing but is linked with the same shared
// libraries as the game, the SDL ones and the JSON parser (each is asked something, so the linker keeps
// it and the loader loads it).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <simdjson.h>

int main(int, char**) {
    SDL_version linked;
    SDL_GetVersion(&linked);
    const int versions = linked.major + TTF_Linked_Version()->major + Mix_Linked_Version()->major +
                         IMG_Linked_Version()->major +
                         static_cast<int>(simdjson::get_available_implementations().size());
    return versions > 0 ? 0 : 1;
}
