// The floor for the game's start-up: a program that does nothing but is linked with the same SDL
// libraries as the game (each is asked its version, so the linker keeps it and the loader loads it).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

int main(int, char**) {
    SDL_version linked;
    SDL_GetVersion(&linked);
    const int versions = linked.major + TTF_Linked_Version()->major + Mix_Linked_Version()->major +
                         IMG_Linked_Version()->major;
    return versions > 0 ? 0 : 1;
}
