// Gives JobEnd its meta-object.
#include "platform/self_owned_job.h"
