// Writes a store of 300 copies with 1,000 photos beside the collection in DIR, for the cold
// start to open.
//   details_probe DIR
#include "Details.h"
#include "Photos.h"

#include "store/Files.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: details_probe DIR\n", stderr);
        return 2;
    }
    details::Store store(QString::fromLocal8Bit(argv[1]) + u'/' + store::DetailsFileName);
    MakeDetails(store);
    AddPhotos(store, QString::fromLocal8Bit(argv[1]), false);
    return store.CopiesOf(1).isEmpty() ? 1 : 0;
}
