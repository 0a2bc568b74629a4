// ./run server: the relay, accounts, cloud saves, tables, push and clans server.

#include <cstdio>

int main() {
    // TODO: the server is built with multiplayer and the online services.
    std::fprintf(stderr, "The Quella Morne server is not built yet.\n");
    return 2;
}
