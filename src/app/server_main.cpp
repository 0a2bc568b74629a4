// ./run server: the relay, accounts, cloud saves, tables, push and clans server.

#include <cstdio>

int main() {
    // TODO: issue 10 builds the relay server with multiplayer, and issue 12 its online services.
    std::fprintf(stderr, "The Quella Morne server is not built yet.\n");
    return 2;
}
