#include "app/shutdown.h"

#include "app/app.h"

namespace kelvaro {

void shut_down(App& app) {
    app.log.write(2, "*** END ***");
}

}  // namespace kelvaro
