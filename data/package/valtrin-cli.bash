# SPDX-License-Identifier: GPL-3.0-or-later
# bash completion for valtrin-cli
_valtrin_cli()
{
    local cur prev words cword
    _init_completion || return

    local commands="chiffrieren dechiffrieren haeufigkeit knacken"
    local command="" w
    for w in "${words[@]:1:cword-1}"; do
        case $w in
            chiffrieren|dechiffrieren|haeufigkeit|knacken) command=$w; break ;;
        esac
    done

    case $prev in
        -k|--schluessel|-p|--stelle) return ;;
        --encoding) COMPREPLY=($(compgen -W "utf-8 cp1252" -- "$cur")); return ;;
    esac

    if [[ $cur == -* ]]; then
        local options="--encoding -h --help --version --"
        case $command in
            chiffrieren|dechiffrieren) options+=" -k --schluessel -p --stelle" ;;
            haeufigkeit) options+=" --klartext" ;;
            knacken) options+=" --json --gruppen --woerter" ;;
        esac
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
    elif [[ -z $command ]]; then
        COMPREPLY=($(compgen -W "$commands" -- "$cur"))
    else
        _filedir
    fi
} &&
    complete -F _valtrin_cli valtrin-cli
