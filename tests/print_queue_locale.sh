#!/usr/bin/env bash
# tools/print-queue.sh under our users' locale: there lpstat answers in Japanese, and the helper
# must still see the running scheduler and the queue, or tools/test would start a second cupsd.
#   tests/print_queue_locale.sh ROOT     (exit 77: skipped, the queue is not set up)
root=$1
source "$root/tools/lib.sh"
source "$root/tools/print-queue.sh"
set +e

problems=$(LC_ALL=C print_queue_problems)
if [ -n "$problems" ]; then
    [ -n "${HAKORUNE_PRINT_QUEUE_REQUIRED:-}" ] &&
        die "the print queue must be there under tools/test, but: $problems"
    echo "skipped: the queue of tools/print-queue.sh is not set up: $problems"
    exit 77
fi

unset LC_ALL LC_MESSAGES LANGUAGE
export LANG=ja_JP.UTF-8
answer=$(lpstat -r 2>&1)
echo "lpstat -r under LANG=$LANG: $answer"
[ "$answer" != "scheduler is running" ] ||
    die "lpstat answers in English under LANG=$LANG, so this test would show nothing"
problems=$(print_queue_problems)
[ -z "$problems" ] || die "under LANG=$LANG the helper finds: $problems"
echo "under LANG=$LANG the helper sees the running scheduler and the queue $HAKORUNE_PDF_QUEUE"
