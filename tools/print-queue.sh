# Starts the CUPS spooler when it is not running and sets up the PDF queue the print tests use.
# Sourced by tools/test after lib.sh. Doing nothing when all is in place, it needs root only for
# what it has to change.
#
# The queue is a cups-pdf queue whose device is cups-pdf:/NAME: for such a device cups-pdf reads
# /etc/cups/cups-pdf-NAME.conf instead of the machine's cups-pdf.conf, so the queue can have its
# own output folder without touching the machine's other PDF queues. Its PDFs land in
# /var/spool/cups-pdf/NAME for every user, root included (the stock setting writes them into
# each user's ~/PDF, where a test run by another user could not find them). cups-pdf names each
# file after the job's title and number.
#
# Locale: CUPS' tools answer in the user's language (under LANG=ja_JP.UTF-8 `lpstat -r` says
# "スケジューラーは動作中です"), so every one whose answer is read here runs with LC_ALL=C.
HAKORUNE_PDF_QUEUE=${HAKORUNE_PDF_QUEUE:-HakorunePDF}
HAKORUNE_PDF_OUT=/var/spool/cups-pdf/$HAKORUNE_PDF_QUEUE
export HAKORUNE_PDF_QUEUE HAKORUNE_PDF_OUT

_need_root() {
    [ "$(id -u)" -eq 0 ] || die "setting up the print queue $HAKORUNE_PDF_QUEUE needs root: $1"
}

_spooler_running() {
    [ "$(LC_ALL=C lpstat -r 2>/dev/null)" = "scheduler is running" ]
}

_queue_conf() { echo "/etc/cups/cups-pdf-$HAKORUNE_PDF_QUEUE.conf"; }

_queue_conf_set() {
    grep -qx "Out $HAKORUNE_PDF_OUT" "$(_queue_conf)" 2>/dev/null
}

_queue_folder_set() {
    [ "$(stat -c %a "$HAKORUNE_PDF_OUT" 2>/dev/null)" = 1777 ]
}

_queue_device_set() {
    local queue=$HAKORUNE_PDF_QUEUE
    [ "$(LC_ALL=C lpstat -v "$queue" 2>/dev/null)" = "device for $queue: cups-pdf:/$queue" ]
}

_queue_stopped() {
    local queue=$HAKORUNE_PDF_QUEUE
    LC_ALL=C lpstat -p "$queue" 2>/dev/null | grep -q disabled ||
        LC_ALL=C lpstat -a "$queue" 2>/dev/null | grep -q 'not accepting'
}

# What ensure_print_queue would have to do, one line each; nothing when all is in place.
# Changes nothing and needs no root.
print_queue_problems() {
    _spooler_running || echo "the CUPS scheduler is not running"
    _queue_conf_set || echo "$(_queue_conf) does not send the PDFs to $HAKORUNE_PDF_OUT"
    _queue_folder_set || echo "the folder $HAKORUNE_PDF_OUT is missing or not open to all"
    _queue_device_set || echo "there is no queue $HAKORUNE_PDF_QUEUE on cups-pdf:/$HAKORUNE_PDF_QUEUE"
    ! _queue_stopped || echo "the queue $HAKORUNE_PDF_QUEUE is stopped"
}

ensure_print_queue() {
    local queue=$HAKORUNE_PDF_QUEUE out=$HAKORUNE_PDF_OUT conf
    local ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
    conf=$(_queue_conf)

    if ! _spooler_running; then
        _need_root "cupsd is not running"
        # Without -f cupsd puts itself in the background once it is listening.
        /usr/sbin/cupsd || die "could not start cupsd"
        for _ in $(seq 50); do
            _spooler_running && break
            sleep 0.2
        done
        _spooler_running || die "cupsd did not come up"
    fi

    if ! _queue_conf_set; then
        _need_root "$conf is missing"
        cat >"$conf" <<CONF
# The $queue queue of Hakorune's tests: every user's PDFs land in one folder.
Out $out
Grp lpadmin
CONF
    fi
    # Like cups-pdf's ANONYMOUS folder: anyone may add files, only their owner may remove them.
    if ! _queue_folder_set; then
        _need_root "$out is missing"
        install -d -m 1777 "$out" || die "could not make $out"
    fi

    if ! _queue_device_set; then
        _need_root "the queue is missing or sends to another device"
        [ -f "$ppd" ] || die "$ppd is missing (package printer-driver-cups-pdf)"
        # -E after -p enables the queue (before it, it would ask for encryption).
        lpadmin -p "$queue" -v "cups-pdf:/$queue" -P "$ppd" -o PageSize=A4 -E 2>/dev/null ||
            die "could not add the print queue $queue"
    fi
    # A queue stops itself when a job fails; a stopped queue would hold the tests' jobs.
    if _queue_stopped; then
        _need_root "the queue is stopped"
        cupsenable "$queue" && cupsaccept "$queue" || die "could not restart the queue $queue"
    fi
}
