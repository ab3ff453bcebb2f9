#include "model/worksheet.h"

namespace hakorune {

Worksheet& TheWorksheet() {
    static Worksheet worksheet;
    return worksheet;
}

}  // namespace hakorune
